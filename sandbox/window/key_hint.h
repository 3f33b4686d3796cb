#pragma once

#include "sandbox/game/host.h"
#include "sandbox/stage/plugin_slot.h"

namespace sandbox::app {

// The line of key hints along the top of the window, wrapped at its width; inside the host's GUI
// frame, on the thread that loads and unloads the plug-in.
void DrawKeyHint(const Host& host, const PluginSlot& plugin, bool watching);

}  // namespace sandbox::app
