#pragma once

#include "sandbox/game/host.h"

namespace sandbox::app {

// The line of key hints along the top of the window; inside the host's GUI frame.
void DrawKeyHint(const Host& host);

}  // namespace sandbox::app
