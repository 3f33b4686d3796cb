// The settings page, each time the host draws it: the variables read, the page drawn by settings/,
// what the user changed written back.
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
        // The page reads the variables themselves on every call, not the bound cells.
        CVarWrapper enable = cvarManager->getCvar(std::string(kEnableVariable.name));
        if (!enable) {
            static_cast<void>(DrawSettingsPage({}));
            return;
        }
        CVarWrapper scale = cvarManager->getCvar(std::string(kTextScaleVariable.name));
        SettingsPageValues values;
        values.enabled = enable.getBoolValue();
        if (scale) {
            values.textScale = scale.getFloatValue();
        }
        values.inOnlineGame = gameWrapper && gameWrapper->IsInOnlineGame();
        const SettingsPageChanges changed = DrawSettingsPage(values);
        if (changed.enabled) {
            enable.setValue(*changed.enabled ? 1 : 0);
            // Every click toggles, whichever way the box went.
            if (gameWrapper) {
                gameWrapper->Execute(ToggleOverlayWindow{this});
            }
        }
        if (changed.textScale) {
            scale.setValue(*changed.textScale);
        }
    });
}
