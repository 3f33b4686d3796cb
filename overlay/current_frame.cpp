#include "overlay/current_frame.h"

#include <imgui.h>

#include "plugin/veltrace.h"

namespace veltrace::overlay {

OverlayFrame CurrentOverlayFrame(const Veltrace& plugin) noexcept {
    return ChooseOverlayFrame(ImVec2(plugin.screenWidth, plugin.screenHeight), ImVec2(plugin.anchorX, plugin.anchorY),
                              ImGui::GetIO().DisplaySize);
}

float CurrentTextSize(const Veltrace& plugin) noexcept {
    return plugin.textSizeValue ? *plugin.textSizeValue : 0.0f;
}

}  // namespace veltrace::overlay
