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
      host_(HostOptionsFor(options, dataFolder_.path(), out)),
      copies_(options.copyPlugin ? std::make_optional<OwnTemporaryFolder>("veltrace-plugin") : std::nullopt),
      plugin_(host_, options.plugin, copies_ ? copies_->path() : std::filesystem::path{}) {
    for (const auto& note : dataFolder_.notes()) {
        host_.Log(note);
    }
}

HostOptions Stage::HostOptionsFor(const StageSetUp& options, const std::filesystem::path& dataFolder,
                                    std::ostream& out) {
    HostOptions hostOptions;
    hostOptions.dataFolder = dataFolder;
    hostOptions.resolution = options.resolution;
    hostOptions.consoleSink = [&out](const std::string& line) { out << "[console] " << line << '\n'; };
    return hostOptions;
}

bool Stage::LoadPlugin(std::ostream& err) {
    if (plugin_.Load()) {
        return true;
    }
    err << fmt::format("{}: the plug-in could not be loaded\n", plugin_.Library().string());
    return false;
}

}  // namespace sandbox::app
