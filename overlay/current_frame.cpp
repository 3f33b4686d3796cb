#include "overlay/current_frame.h"

#include <atomic>

#include <imgui.h>

#include "plugin/veltrace.h"

namespace veltrace::overlay {

OverlayFrame CurrentOverlayFrame(const Veltrace& plugin) noexcept {
    return ChooseOverlayFrame(ImVec2(plugin.screenWidth, plugin.screenHeight), ImVec2(plugin.anchorX, plugin.anchorY),
                              ImGui::GetIO().DisplaySize);
}

float CurrentTextSize(const Veltrace& plugin) noexcept {
    // The host writes the bound cell from its console thread while frames are drawn.
    return plugin.textSizeValue ? std::atomic_ref<float>(*plugin.textSizeValue).load(std::memory_order_relaxed) : 0.0f;
}

}  // namespace veltrace::overlay
