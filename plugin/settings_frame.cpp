// The settings page, each time the host draws it: each variable read as its widget is drawn by
// settings/, what the user changed written back.
#include <optional>
#include <string>

#include <imgui.h>

#include "plugin/host_boundary.h"
#include "plugin/toggle_overlay_window.h"
#include "plugin/veltrace.h"
#include "settings/console_variables.h"
#include "settings/settings_page.h"

void Veltrace::RenderSettings() {
    veltrace::GuardHostCall("RenderSettings", [this] {
        using namespace veltrace::settings;
        if (ImGui::GetCurrentContext() == nullptr || !cvarManager) {
            return;
        }
        // The page reads the variables themselves on every call, not the bound cells, and each only
        // once it draws the widget that shows it.
        CVarWrapper enable = cvarManager->getCvar(std::string(kEnableVariable.name));
        if (!enable) {
            static_cast<void>(DrawEnableCheckBox(std::nullopt));
            return;
        }
        bool enabled = enable.getBoolValue();
        if (const std::optional<bool> clicked = DrawEnableCheckBox(enabled)) {
            enabled = *clicked;
            enable.setValue(enabled ? 1 : 0);
            // Every click toggles, whichever way the box went.
            if (gameWrapper) {
                gameWrapper->Execute(ToggleOverlayWindow{this});
            }
        }
        if (!enabled) {
            return;
        }
        {
            CVarWrapper scale = cvarManager->getCvar(std::string(kTextScaleVariable.name));
            if (scale) {
                if (const std::optional<float> moved = DrawTextScaleSlider(scale.getFloatValue())) {
                    scale.setValue(*moved);
                }
            }
        }
        if (!gameWrapper || !gameWrapper->IsInOnlineGame()) {
            DrawJoinGameNote();
        }
    });
}
