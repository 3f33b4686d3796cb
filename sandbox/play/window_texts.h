#pragma once

#include <string>
#include <vector>

#include "sandbox/game/draw_list_text.h"
#include "sandbox/game/host.h"

namespace sandbox::app {

// The texts the host's last GUI frame drew in the named window, read back from its draw list.
std::vector<DrawnText> LastFrameWindowTexts(Host& host, const std::string& windowName);

}  // namespace sandbox::app
