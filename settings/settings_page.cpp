#include "settings/settings_page.h"

#include <imgui.h>

#include "settings/console_variables.h"

namespace veltrace::settings {

std::optional<bool> DrawEnableCheckBox(std::optional<bool> enabled) {
    if (!enabled) {
        // Without the variable there is nothing to switch: show the box unticked and inert.
        bool unticked = false;
        ImGui::Checkbox("Enable Veltrace", &unticked);
        return std::nullopt;
    }
    bool ticked = *enabled;
    if (ImGui::Checkbox("Enable Veltrace", &ticked)) {
        return ticked;
    }
    return std::nullopt;
}

std::optional<float> DrawTextScaleSlider(float textScale) {
    // The power form keeps the slider linear on the host's GUI library, which still takes it.
    if (ImGui::SliderFloat("Scale", &textScale, kTextScaleVariable.minimum, kTextScaleVariable.maximum, "%.1f", 1.0f)) {
        return textScale;
    }
    return std::nullopt;
}

void DrawJoinGameNote() { ImGui::Text("GUI will now show when you join a game."); }

}  // namespace veltrace::settings
