#pragma once

#include <ostream>

#include "sandbox/app/window_options.h"

namespace sandbox::app {

// Exit codes of `window` beyond those it shares with `play` (0 done, 1 script error, 3 plug-in).
inline constexpr int kNoWindow = 4;

// Opens the window, loads the plug-in and runs until the window is closed (or, with
// --exit-after-script, until the script is done and the counters are printed).
int RunWindow(const WindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sandbox::app
