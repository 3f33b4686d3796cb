#pragma once

#include <functional>
#include <string>

#include "sandbox/window/console_line.h"
#include "sandbox/window/game_thread.h"
#include "sandbox/window/hand_off_queue.h"
#include "sandbox/window/render_requests.h"
#include "sandbox/game/host.h"
#include "sandbox/stage/plugin_slot.h"

namespace sandbox::frames {
class WindowGl;
class WindowGuiBackends;
}  // namespace sandbox::frames

namespace sandbox::app {

struct RenderLoopParts {
    Host& host;
    frames::WindowGl& window;
    frames::WindowGuiBackends& backends;
    RenderRequests& requests;
    HandOffQueue<GameCommand>& commands;
    WindowConsoleLine& console;
    // Read on this thread, which alone loads and unloads the plug-in once the game thread runs.
    const PluginSlot& plugin;
    std::function<bool()> gameFinished;
};

// The render thread's loop, about 60 frames a second: window events and keys, one host GUI frame
// drawn over the backdrop, the game thread's frame requests, then the frame shown. Returns when the
// window is closed, Escape is pressed or the game says it is finished, with how the window ended
// ("Escape", "the window was closed") or nothing when the game finished.
std::string RunRenderLoop(RenderLoopParts parts);

// One host GUI frame drawn and shown, outside the loop.
void DrawFrame(RenderLoopParts& parts);

}  // namespace sandbox::app
