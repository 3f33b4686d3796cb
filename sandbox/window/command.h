#pragma once

#include <ostream>

#include "sandbox/stage/exit_status.h"
#include "sandbox/stage/options.h"

namespace sandbox::app {

// Opens the window, loads the plug-in and runs until the window is closed (or, with
// --exit-after-script, until the script is done), then prints the counters however it ended. Output
// goes to `shown` and the --log file alike, each line as soon as it is complete.
int RunWindow(const WindowOptions& options, std::ostream& shown, std::ostream& err);

}  // namespace sandbox::app
