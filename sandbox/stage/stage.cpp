#include "sandbox/stage/stage.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace sandbox::app {

namespace {

// Scripts start well after zero, so a moment "before" the first event is still a valid time.
constexpr std::int64_t kVirtualStart = 1000 * clock::kNanosecondsPerSecond;

std::optional<clock::VirtualTimeScope> ChosenClock(bool virtualTime) {
    if (!virtualTime) {
        clock::UseRealTime();
        return std::nullopt;
    }
    return std::optional<clock::VirtualTimeScope>(std::in_place, kVirtualStart);
}

}  // namespace

Stage::Stage(const StageSetUp& options, std::ostream& out)
    : virtualTime_(ChosenClock(options.virtualTime)),
      dataFolder_(options.dataFolder, VELTRACE_ASSETS_DIR),
      host_(HostOptionsFor(options, out)),
      copies_(options.copyPlugin ? std::make_optional<OwnTemporaryFolder>("veltrace-plugin") : std::nullopt),
      plugin_(host_, options.plugin, copies_ ? copies_->path() : std::filesystem::path{}) {
    for (const auto& note : dataFolder_.notes()) {
        host_.Note(note);
    }
}

// Runs before host_ is made. `out` is the run's ProgramOutput, which takes the line to the log as well.
HostOptions Stage::HostOptionsFor(const StageSetUp& options, std::ostream& out) {
    HostOptions hostOptions;
    hostOptions.dataFolder = dataFolder_.path();
    hostOptions.configFolder = !options.configFolder.empty() ? options.configFolder
                               : !options.dataFolder.empty() ? ConfigFolderBeside(options.dataFolder)
                                                             : std::filesystem::path();
    hostOptions.resolution = options.resolution;
    hostOptions.consoleSink = [&out](const std::string& line) { out << ShownConsoleLine(line) + '\n'; };
    return hostOptions;
}

bool Stage::LoadPlugin(std::ostream& err) {
    if (plugin_.Load()) {
        return true;
    }
    err << fmt::format("{}: the plug-in could not be loaded: {}\n", plugin_.Library().string(), plugin_.LastRefusal());
    return false;
}

}  // namespace sandbox::app
