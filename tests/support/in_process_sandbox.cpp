/*
 * Runs a plug-in object against a sandbox host inside the test process, on a virtual clock that
 * moves only when told to. Construction sets the clock, the data folder, the host and the object,
 * in that order, and then loads the plug-in unless the options say otherwise. Most other calls
 * turn a Who into the host's address or id and pass the event on. The loaded_ flag decides whether
 * the destructor still has to run the unload sequence.
 */
#include "support/in_process_sandbox.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "sandbox/game/virtual_clock.h"
#include "sandbox/loader/unload_sequence.h"
#include "sandbox/stage/data_folder.h"

namespace veltrace::test {

namespace {

// None also ends up as Self here, so callers that mean "no player" must rule it out first, as Pri
// and Uid do.
sandbox::PlayerRole RoleOf(Who who) {
    switch (who) {
        case Who::Mate:
            return sandbox::PlayerRole::Mate;
        case Who::Opponent:
            return sandbox::PlayerRole::Opponent;
        case Who::Self:
        case Who::None:
            break;
    }
    return sandbox::PlayerRole::Self;
}

}  // namespace

InProcessSandbox::InProcessSandbox(SandboxOptions options) : options_(std::move(options)) {
    // Set before the host and the plug-in exist, so that no clock reading of theirs comes from
    // real time.
    sandbox::clock::UseVirtualTime(options_.startNanoseconds);
    if (options_.dataFolder.empty()) {
        temporaryDataFolder_.emplace("veltrace-test");
        dataFolder_ = temporaryDataFolder_->path();
        // The overlay's icons, so images load as they would in the game.
        if (const auto problem =
                sandbox::app::InstallPluginAssets(std::filesystem::path(VELTRACE_SOURCE_DIR) / "assets", dataFolder_)) {
            throw std::runtime_error("cannot install the overlay's icons for a test: " + *problem);
        }
    } else {
        dataFolder_ = options_.dataFolder;
    }
    sandbox::HostOptions hostOptions;
    hostOptions.dataFolder = dataFolder_;
    hostOptions.resolution = options_.resolution;
    if (options_.echoConsole) {
        hostOptions.consoleSink = [](const std::string& line) {
            std::printf("%s\n", sandbox::ShownConsoleLine(line).c_str());
        };
    }
    host_ = std::make_unique<sandbox::Host>(std::move(hostOptions));
    // Made even when loadPlugin is false, so a test can reach the object through plugin() before
    // it calls LoadPlugin.
    plugin_ = std::make_shared<Veltrace>();
    if (options_.loadPlugin) {
        LoadPlugin();
    }
}

InProcessSandbox::~InProcessSandbox() {
    if (loaded_) {
        Unload(true);
    }
    // Still needed after a test's own UnloadPlugin, or when nothing was loaded: the object then
    // exists here and must go while the host it may refer to is alive.
    plugin_.reset();
    host_.reset();
    temporaryDataFolder_.reset();
    sandbox::clock::UseRealTime();
}

void InProcessSandbox::LoadPlugin() {
    owner_ = host_->NewOwner();
    // Both wrappers must be in place before onLoad runs, and both carry the same new owner, the
    // one that Unload later hands to the unload sequence.
    plugin_->cvarManager = host_->MakeCVarManager(owner_);
    plugin_->gameWrapper = host_->MakeGameWrapper(owner_);
    BakkesMod::Plugin::BakkesModPlugin& base = *plugin_;
    base.onLoad();  // private in Veltrace; the host calls it through the interface
    host_->AddPluginWindows(owner_, &base);
    loaded_ = true;
}

// A test's own unload leaves the object for the test to read afterwards; the session's end releases it
// where the host's release entry would.
void InProcessSandbox::UnloadPlugin() { Unload(false); }

// Clearing the flag keeps the destructor from unloading a null plugin_. The object itself dies
// here only if no copy from pluginHandle() is still held.
void InProcessSandbox::DestroyPluginObject() {
    loaded_ = false;
    plugin_.reset();
}

// The flag is cleared first so that a session is unloaded once. The callback is the release step:
// with false it does nothing, and plugin() stays usable afterwards.
void InProcessSandbox::Unload(bool releaseObject) {
    loaded_ = false;
    sandbox::RunUnloadSequence(*host_, owner_, *plugin_, "Veltrace", [this, releaseObject] {
        if (releaseObject) {
            plugin_.reset();
        }
    });
}

std::uintptr_t InProcessSandbox::Pri(Who who) const { return who == Who::None ? 0 : host_->PlayerPri(RoleOf(who)); }

std::uint64_t InProcessSandbox::Uid(Who who) const { return who == Who::None ? 0 : host_->PlayerUid(RoleOf(who)); }

void InProcessSandbox::Ticker(Who who, const std::string& eventName) { host_->FireStatTicker(Pri(who), eventName); }

void InProcessSandbox::JoinOnlineGame(std::optional<int> playlist) { host_->JoinGame(playlist, true); }

void InProcessSandbox::JoinOfflineGame(std::optional<int> playlist) { host_->JoinGame(playlist, false); }

void InProcessSandbox::LeaveGame() { host_->LeaveGame(); }

void InProcessSandbox::SetRating(float rating, Who who, std::optional<int> playlist) {
    host_->SetRating(Uid(who), playlist.value_or(host_->CurrentPlaylist().value_or(kRankedDoubles)), rating);
}

void InProcessSandbox::ReportRating(Who who) { host_->ReportRating(Uid(who)); }

// The rating is stored before it is reported, so a listener that looks it up during the report
// finds the new value.
void InProcessSandbox::RatingReport(float rating) {
    SetRating(rating);
    ReportRating();
}

void InProcessSandbox::RemoveController() { host_->RemoveLocalController(); }
void InProcessSandbox::RestoreController() { host_->RestoreLocalController(); }
void InProcessSandbox::RemovePri() { host_->RemoveLocalPri(); }
void InProcessSandbox::RestorePri() { host_->RestoreLocalPri(); }

void InProcessSandbox::Tick(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        host_->Tick();
    }
}

void InProcessSandbox::AdvanceSeconds(double seconds) {
    // Fractions of a nanosecond are cut off: 0.5 seconds becomes 500,000,000. Queued work does not
    // run until a Tick.
    sandbox::clock::AdvanceNanoseconds(static_cast<std::int64_t>(seconds * 1e9));
}

void InProcessSandbox::Wait(double seconds) {
    // The clock moves first, so work run by the tick already sees the later time.
    AdvanceSeconds(seconds);
    Tick();
}

std::int64_t InProcessSandbox::Now() { return sandbox::clock::Nanoseconds(); }

void StartPopups(Veltrace& plugin, const std::array<float, 4>& changes) {
    // Read from the virtual clock, so the pop-ups have age zero until the test advances it.
    const std::int64_t now = InProcessSandbox::Now();
    ChangeSession(plugin, [&](Session& next) {
        next.changes = changes;
        next.showChanges = true;
        next.changesShownAt = now;
    });
}

void InProcessSandbox::Console(const std::string& line) { host_->ExecuteConsoleLine(line); }

std::vector<std::string> InProcessSandbox::ConsoleLog() const { return host_->ConsoleLines(); }

void InProcessSandbox::ClearConsoleLog() { host_->ClearConsole(); }

bool InProcessSandbox::LogContains(const std::string& line) const { return LogCount(line) > 0; }

int InProcessSandbox::LogCount(const std::string& line) const {
    const auto lines = host_->ConsoleLines();
    // Compares whole lines, so "Null" does not count a line "Null controller".
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

bool InProcessSandbox::IsWindowOpen(const std::string& menuName) const { return host_->IsWindowOpen(menuName); }

ImDrawData* InProcessSandbox::Frame() { return host_->RunGuiFrame(); }

}  // namespace veltrace::test
