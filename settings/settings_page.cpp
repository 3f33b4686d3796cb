#include "settings/settings_page.h"

#include <imgui.h>

#include "settings/console_variables.h"

namespace veltrace::settings {

SettingsPageChanges DrawSettingsPage(const SettingsPageValues& values) {
    SettingsPageChanges changes;
    if (!values.enabled) {
        // Without the variable there is nothing to switch: show the page unticked and inert.
        bool unticked = false;
        ImGui::Checkbox("Enable Veltrace", &unticked);
        return changes;
    }
    bool enabled = *values.enabled;
    if (ImGui::Checkbox("Enable Veltrace", &enabled)) {
        changes.enabled = enabled;
    }
    if (!enabled) {
        return changes;
    }
    if (values.textScale) {
        float textSize = *values.textScale;
        // The power form keeps the slider linear on the host's GUI library, which still takes it.
        if (ImGui::SliderFloat("Scale", &textSize, kTextScaleVariable.minimum, kTextScaleVariable.maximum, "%.1f",
                               1.0f)) {
            changes.textScale = textSize;
        }
    }
    if (!values.inOnlineGame) {
        ImGui::Text("GUI will now show when you join a game.");
    }
    return changes;
}

}  // namespace veltrace::settings
