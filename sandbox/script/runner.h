#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sandbox/stage/plugin_slot.h"
#include "sandbox/script/frames.h"
#include "sandbox/script/events.h"
#include "sandbox/game/host.h"

namespace sandbox::app {

// Runs checked script events against a host, printing each as it goes. Used by `play` for a whole
// script and by `window` for keys and console lines, so both take the same commands.
class ScriptEventRunner {
public:
    // How `wait SECONDS` lets time pass; by default the virtual clock moves on at once.
    using WaitFunction = std::function<void(double seconds)>;

    ScriptEventRunner(Host& host, ScriptFrames& frames, std::ostream& out, std::filesystem::path outFolder,
                      WaitFunction wait = {});

    // `plugin load|unload|reload` act on this plug-in; without one they say there is none.
    void SetPlugin(PluginSlot* plugin) { plugin_ = plugin; }
    // The script whose lines run now, named in the outputs that fail; empty for keys and console lines.
    void SetScriptFile(std::string file) { scriptFile_ = std::move(file); }
    // A console line the host does not know becomes a script error (play), not only a console line.
    void FailOnUnknownConsoleLines(bool fail) { failOnUnknownConsole_ = fail; }

    void Run(const ScriptEvent& event);
    // The script error an event ran into (its file name left empty), after which a script stops.
    const std::optional<ScriptError>& Failure() const { return failure_; }
    // The same, forgotten, for a run that goes on after one (the window's keys and console line).
    std::optional<ScriptError> TakeFailure() { return std::exchange(failure_, std::nullopt); }
    // What the real host would have crashed on by now (sandbox/game/crash_record.h), said on the console
    // the first time it is asked for: a run stops there, as the game would have closed.
    std::optional<std::string> GameClosedBy();
    // Draws a frame, then prints what the sandbox simulated beside what the plug-in's windows show.
    void PrintCounters();
    // Ends the run's output: how it ended ("> (end of script)"), then the tallies. Once the game would
    // have closed, nothing more of the plug-in runs, so the tallies are of the last frame drawn.
    void PrintRunEnd(std::string_view how);
    // Screenshots, timelines and summaries that could not be written, each with its script and line and
    // why (also said on the console).
    const std::vector<ScriptError>& FailedOutputs() const { return failedOutputs_; }

private:
    // The tallies, with a line saying what each counts when `explained`; `draw` ticks and draws a frame
    // first.
    std::string CountersText(bool explained, bool draw = true);
    std::string SummaryText();
    [[nodiscard]] OutputProblem WriteSummary(const std::string& fileName);
    // Says so on the console when the file would land outside the output folder.
    [[nodiscard]] OutputProblem LeadsOutside(const char* event, const std::string& fileName);
    [[nodiscard]] OutputProblem WriteOutput(const ScriptEvent& event);
    void RunPlugin(const ScriptEvent& event);
    void Observe();
    std::uintptr_t Pri(ScriptPlayer player) const;
    std::uint64_t Uid(ScriptPlayer player) const;

    Host& host_;
    ScriptFrames& frames_;
    std::ostream& out_;
    std::filesystem::path outFolder_;
    WaitFunction wait_;
    std::vector<std::string> pictures_;  // the screenshots and timelines written, in order
    int matches_ = 0;                    // games joined
    std::vector<ScriptError> failedOutputs_;
    std::string scriptFile_;
    PluginSlot* plugin_ = nullptr;
    bool failOnUnknownConsole_ = false;
    std::optional<ScriptError> failure_;
    bool closedGameSaid_ = false;
    bool countersExplained_ = false;
    int bestStreak_ = 0;
    std::optional<float> firstRating_;
};

}  // namespace sandbox::app
