#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "sandbox/app/session_paths.h"

namespace sandbox::app {

struct PlayOptions : SessionPaths {
    std::filesystem::path script;
    bool realTime = false;
};

// Exit codes of `play`.
inline constexpr int kPlayed = 0;
inline constexpr int kScriptFailed = 1;
// Options that cannot be used, --out that is not a usable folder among them.
inline constexpr int kBadOptions = 2;
inline constexpr int kPluginFailed = 3;
// A screenshot, timeline or summary the script asked for could not be written (the console says why).
inline constexpr int kOutputFailed = 5;
// The plug-in did what would have closed the game under the real host, such as an operation on an empty
// game-object wrapper; the run stops at that event.
inline constexpr int kGameClosed = 6;

// Loads the plug-in into a fresh host, runs the script's events in order, then prints what the sandbox
// simulated next to what the plug-in's windows show after a final frame.
int Play(const PlayOptions& options, std::ostream& out, std::ostream& err);

// Names on `err` the outputs a script could not write; false when there are none.
bool ReportFailedOutputs(const std::vector<std::string>& failed, std::ostream& err);

}  // namespace sandbox::app
