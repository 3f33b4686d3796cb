#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>

#include <imgui.h>

#include "sandbox/game/game_view.h"
#include "sandbox/game/host.h"

namespace sandbox {

struct Host::Gui {
    Gui() = default;
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    ImGuiContext* context = nullptr;
    std::atomic<bool> inFrame{false};
    std::deque<GuiInput> input;  // guarded by the world lock
    std::function<void(ImGuiContext*)> boundary;
    std::function<void(ImGuiContext*)> hostWindows;
    // The last frame without what the host windows drew; only kept while there are host windows.
    GameView gameView;
    bool gameViewApart = false;
    std::int64_t lastFrameNanoseconds = 0;
};

}  // namespace sandbox
