#pragma once
// A sandbox host with a Veltrace object loaded into it in-process, for tests.
//
//   SandboxFixture (support/sandbox_fixture.h) gives every TEST_F a fresh session: a host with a temporary data folder,
//   virtual time, and a Veltrace object that has the host's wrappers and has run onLoad. Then:
//
//     sandbox().JoinOnlineGame();                 // ranked doubles, online
//     sandbox().Ticker(Who::Mate, "Win");          // stat ticker: Self, Mate, Opponent or None (address 0)
//     sandbox().RatingReport(1012.0f);             // sets the local rating in the playlist and reports it
//     sandbox().Tick();                            // runs what GameWrapper::Execute queued
//     sandbox().Console("togglemenu Stats/Veltrace");
//     EXPECT_TRUE(sandbox().LogContains("Null controller"));
//     ImDrawData* frame = sandbox().Frame();       // one GUI frame of the host (open windows, settings)
//
//   To change the host before onLoad (resolution, saved configuration), override Options() and set
//   loadPlugin = false, then prepare the host and call sandbox().LoadPlugin().
//   The session's plug-in is created directly (not through getPlugin), so tests of the module-wide
//   singleton stay independent of it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "plugin/veltrace.h"
#include "sandbox/game/host.h"
#include "support/temporary_folder.h"

namespace veltrace::test {

enum class Who { Self, Mate, Opponent, None };

// Puts the plug-in's session into a given state, as the callbacks would publish it.
template <typename Change>
void ChangeSession(Veltrace& plugin, Change&& change) {
    // Always published: the change says so.
    static_cast<void>(plugin.session.Update([&](Session& next) {
        change(next);
        return true;
    }));
}

// A pop-up period that starts now with these changes.
void StartPopups(Veltrace& plugin, const std::array<float, 4>& changes);

inline constexpr int kRankedDoubles = 11;
inline constexpr const char* kWindowName = "Stats/Veltrace";

struct SandboxOptions {
    std::string resolution = "1920x1080";
    bool loadPlugin = true;
    // Virtual time starts here; the plug-in's clock readings are exactly what the test makes them.
    std::int64_t startNanoseconds = 1'000'000'000'000;
    // An existing folder to use as the data folder (kept afterwards); empty: a fresh temporary one.
    std::filesystem::path dataFolder;
    bool echoConsole = false;  // print console lines as they come
};

class InProcessSandbox {
public:
    explicit InProcessSandbox(SandboxOptions options = {});
    ~InProcessSandbox();
    InProcessSandbox(const InProcessSandbox&) = delete;
    InProcessSandbox& operator=(const InProcessSandbox&) = delete;

    sandbox::Host& host() { return *host_; }
    Veltrace& plugin() { return *plugin_; }
    std::shared_ptr<Veltrace> pluginHandle() const { return plugin_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    std::uint64_t owner() const { return owner_; }

    // Hands the plug-in the host's wrappers, runs onLoad and makes its windows known to the host.
    void LoadPlugin();
    // What the host does at unload, in its order (sandbox/loader/unload_sequence.h).
    void UnloadPlugin();
    // Destroys the object while everything it registered is still in place, as a release entry run
    // before the host revokes anything would; the session's end then unloads nothing.
    void DestroyPluginObject();

    // Game events.
    std::uintptr_t Pri(Who who) const;
    std::uint64_t Uid(Who who) const;
    void Ticker(Who who, const std::string& eventName);
    void JoinOnlineGame(std::optional<int> playlist = kRankedDoubles);
    void JoinOfflineGame(std::optional<int> playlist = kRankedDoubles);
    void LeaveGame();
    // Rating of a player in a playlist (default: the current one, else kRankedDoubles).
    void SetRating(float rating, Who who = Who::Self, std::optional<int> playlist = std::nullopt);
    void ReportRating(Who who = Who::Self);
    void RatingReport(float rating);  // SetRating for the local player, then ReportRating
    void RemoveController();
    void RestoreController();
    void RemovePri();
    void RestorePri();

    // Time and ticks.
    void Tick(int ticks = 1);
    void AdvanceSeconds(double seconds);  // virtual clock only
    void Wait(double seconds);            // advance, then one tick
    static std::int64_t Now();

    // Console.
    void Console(const std::string& line);
    std::vector<std::string> ConsoleLog() const;
    void ClearConsoleLog();
    bool LogContains(const std::string& line) const;
    int LogCount(const std::string& line) const;

    // Windows and frames.
    bool IsWindowOpen(const std::string& menuName = kWindowName) const;
    ImDrawData* Frame();

private:
    void Unload(bool releaseObject);
    SandboxOptions options_;
    std::optional<TemporaryFolder> temporaryDataFolder_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<sandbox::Host> host_;
    std::shared_ptr<Veltrace> plugin_;
    std::uint64_t owner_ = 0;
    bool loaded_ = false;
};

}  // namespace veltrace::test
