#pragma once

namespace sandbox::app {

// The line of key hints along the top of the window; inside the host's GUI frame.
void DrawKeyHint();

}  // namespace sandbox::app
