#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>
#include <thread>
#include <vector>

#include "sandbox/window/library_watch.h"
#include "sandbox/stage/plugin_slot.h"
#include "sandbox/script/runner.h"
#include "sandbox/script/events.h"
#include "sandbox/window/hand_off_queue.h"
#include "sandbox/window/keys.h"
#include "sandbox/window/frames.h"
#include "sandbox/game/host.h"

namespace sandbox::app {

// What the render thread asks the game for: a key's action or a console line's events.
struct GameCommand {
    std::optional<KeyAction> key;
    std::vector<ScriptEvent> events;
};

struct GameScript {
    std::string file;
    std::vector<ScriptEvent> events;
    bool present = false;
    bool exitWhenDone = false;
};

// The game thread: plays the script, then the commands the window sends, and ticks the host about
// 120 times a second throughout (scripted waits included). With a watch, a rebuilt plug-in library is
// loaded in place of the running one between two frames. A script stops at its first script error as
// `play` stops; a key's or console line's error is said on the console and the window goes on.
class WindowGameThread {
public:
    static constexpr double kTicksPerSecond = 120.0;

    WindowGameThread(Host& host, WindowFrames& frames, HandOffQueue<GameCommand>& commands, std::ostream& out,
                     std::filesystem::path outFolder, GameScript script, PluginSlot& plugin,
                     std::optional<LibraryWatch> watch);
    ~WindowGameThread();
    WindowGameThread(const WindowGameThread&) = delete;
    WindowGameThread& operator=(const WindowGameThread&) = delete;

    void Start();
    // Ends waits and the script early, then joins. Close the render requests first, so no frame
    // request still waits for the render thread.
    void Stop();
    // The script ran to its end, or to a script error, and asked the program to exit.
    bool Finished() const { return finished_.load(); }
    // The script error the script stopped at, if any; read after Stop.
    const std::optional<ScriptError>& ScriptFailure() const { return scriptFailure_; }
    // Outputs that could not be written; read after Stop.
    const std::vector<ScriptError>& FailedOutputs() const { return runner_.FailedOutputs(); }
    // The run's end and tallies were printed by the thread (the script's end with --exit-after-script).
    bool EndPrinted() const { return endPrinted_.load(); }
    // Prints how the run ended and the tallies; call after Stop.
    void PrintRunEnd(std::string_view how) { runner_.PrintRunEnd(how); }
    // What the real host would have crashed on, said on the console once; the thread runs no event and
    // no tick after it. Call from the game thread, or after Stop.
    std::optional<std::string> GameClosedBy() { return runner_.GameClosedBy(); }

private:
    void Main() noexcept;
    void PlayScript();
    // Answers the script error the event ran into, if any.
    std::optional<ScriptError> Dispatch(const ScriptEvent& event);
    void Carry(const GameCommand& command);
    // Runs commands and ticks until the given time has passed or the thread is told to stop.
    void Pump(double seconds);
    void ReloadWhenRebuilt(std::chrono::steady_clock::time_point now);

    Host& host_;
    WindowFrames& frames_;
    HandOffQueue<GameCommand>& commands_;
    std::filesystem::path outFolder_;  // where the screenshot key's pictures go
    ScriptEventRunner runner_;
    GameScript script_;
    PluginSlot& plugin_;
    std::optional<LibraryWatch> watch_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> endPrinted_{false};
    bool scriptRunning_ = false;
    std::optional<ScriptError> scriptFailure_;
    std::thread thread_;
};

}  // namespace sandbox::app
