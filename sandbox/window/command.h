#pragma once

#include <ostream>

#include "sandbox/stage/exit_status.h"
#include "sandbox/stage/options.h"

namespace sandbox::app {

// Opens the window, loads the plug-in and runs until the window is closed (or, with
// --exit-after-script, until the script is done and the counters are printed).
int RunWindow(const WindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sandbox::app
