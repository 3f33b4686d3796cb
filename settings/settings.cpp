/*
 * Registers the plug-in's two console variables and draws its settings page. RegisterCvars binds
 * them to enabledValue and textSizeValue, while the page looks them up by name on each draw and
 * writes changes back through them. The names must therefore agree in both places.
 */
#include <imgui.h>

#include "plugin/host_boundary.h"
#include "plugin/toggle_overlay_window.h"
#include "plugin/veltrace.h"

void Veltrace::RegisterCvars() {
    if (!cvarManager) {
        return;
    }
    {
        CVarWrapper enabled = cvarManager->registerCvar("enableMMRStatDisplay", "0", "Enables the plugin", true, true,
                                                        0.0f, true, 1.0f, true);
        enabled.bindTo(enabledValue);
    }
    {
        CVarWrapper scale =
            cvarManager->registerCvar("MMRStatScale", "17.5", "Scale of UI", true, true, 5.0f, true, 30.0f, true);
        scale.bindTo(textSizeValue);
    }
}

namespace {

// Draws nothing when the variable is not registered. The slider's 5 to 30 are the bounds given at
// registration.
void DrawTextScaleSlider(CVarManagerWrapper& console) {
    CVarWrapper scale = console.getCvar("MMRStatScale");
    if (!scale) {
        return;
    }
    float textSize = scale.getFloatValue();
    // The power form keeps the slider linear on the host's GUI library, which still takes it.
    if (ImGui::SliderFloat("Scale", &textSize, 5.0f, 30.0f, "%.1f", 1.0f)) {
        scale.setValue(textSize);
    }
}

}  // namespace

void Veltrace::RenderSettings() {
    veltrace::GuardHostCall("RenderSettings", [this] {
        // ImGui's widgets need a current context, so the page is skipped without one.
        if (ImGui::GetCurrentContext() == nullptr || !cvarManager) {
            return;
        }
        CVarWrapper enable = cvarManager->getCvar("enableMMRStatDisplay");
        if (!enable) {
            // Without the variable there is nothing to switch: show the page unticked and inert.
            bool unticked = false;
            ImGui::Checkbox("Enable Veltrace", &unticked);
            return;
        }
        bool enabled = enable.getBoolValue();
        // True only in the frame of a click, when `enabled` already holds the new state. The
        // variable is set before the toggle is handed to the game.
        if (ImGui::Checkbox("Enable Veltrace", &enabled)) {
            enable.setValue(enabled ? 1 : 0);
            if (gameWrapper) {
                gameWrapper->Execute(ToggleOverlayWindow{this});
            }
        }
        // Uses the state after the click, so unticking hides the slider in the same frame.
        if (!enabled) {
            return;
        }
        DrawTextScaleSlider(*cvarManager);
        // A missing game wrapper counts as not being in an online game.
        if (!gameWrapper || !gameWrapper->IsInOnlineGame()) {
            ImGui::Text("GUI will now show when you join a game.");
        }
    });
}
