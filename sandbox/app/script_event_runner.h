#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sandbox/app/session_frames.h"
#include "sandbox/app/session_script.h"
#include "sandbox/game/host.h"

namespace sandbox::app {

// Runs checked script events against a host, printing each as it goes. Used by `play` for a whole
// script and by `window` for keys and console lines, so both take the same commands.
class ScriptEventRunner {
public:
    // How `wait SECONDS` lets time pass; by default the virtual clock moves on at once.
    using WaitFunction = std::function<void(double seconds)>;

    ScriptEventRunner(Host& host, SessionFrames& frames, std::ostream& out, std::filesystem::path outFolder,
                      WaitFunction wait = {});

    void Run(const ScriptEvent& event);
    // Draws a frame, then prints what the sandbox simulated beside what the plug-in's windows show.
    void PrintCounters();
    // Screenshots, timelines and summaries that could not be written; each said why on the console.
    int FailedOutputs() const { return failedOutputs_; }

private:
    std::string CountersText();
    std::string SummaryText();
    bool WriteSummary(const std::string& fileName);
    // Says so on the console when the file would land outside the output folder.
    bool LeadsOutside(const char* event, const std::string& fileName);
    void Observe();
    std::uintptr_t Pri(ScriptPlayer player) const;
    std::uint64_t Uid(ScriptPlayer player) const;

    Host& host_;
    SessionFrames& frames_;
    std::ostream& out_;
    std::filesystem::path outFolder_;
    WaitFunction wait_;
    std::vector<std::string> pictures_;  // the screenshots and timelines written, in order
    int matches_ = 0;                    // games joined
    int failedOutputs_ = 0;
    int bestStreak_ = 0;
    std::optional<float> firstRating_;
};

}  // namespace sandbox::app
