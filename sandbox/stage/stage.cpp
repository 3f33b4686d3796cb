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

// Runs before host_ is made, after log_: the sink writes to both streams under the host's lock.
HostOptions Stage::HostOptionsFor(const StageSetUp& options, std::ostream& out) {
    HostOptions hostOptions;
    hostOptions.dataFolder = dataFolder_.path();
    hostOptions.configFolder = !options.configFolder.empty() ? options.configFolder
                               : !options.dataFolder.empty() ? ConfigFolderBeside(options.dataFolder)
                                                             : std::filesystem::path();
    hostOptions.resolution = options.resolution;
    if (!options.logFile.empty()) {
        log_.open(options.logFile, std::ios::trunc);
    }
    hostOptions.consoleSink = [&out, this](const std::string& line) {
        const std::string shown = ShownConsoleLine(line) + '\n';
        out << shown;
        // Flushed line by line, so the file can be followed while the window runs.
        if (log_.is_open()) {
            log_ << shown << std::flush;
        }
    };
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
