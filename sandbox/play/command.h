#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "sandbox/script/events.h"
#include "sandbox/stage/exit_status.h"
#include "sandbox/stage/options.h"

namespace sandbox::app {

// Loads the plug-in into a fresh host, runs the script's events in order, then prints what the sandbox
// simulated next to what the plug-in's windows show after a final frame, however the script ended.
// What it prints goes to `shown` and the --log file alike, each line as soon as it is complete.
int Play(const PlayOptions& options, std::ostream& shown, std::ostream& err);

// Names on `err` the outputs a script could not write; false when there are none.
bool ReportFailedOutputs(const std::vector<ScriptError>& failed, std::ostream& err);

}  // namespace sandbox::app
