#include "plugin/toggle_overlay_window.h"

#include <string>

#include "plugin/host_boundary.h"
#include "plugin/veltrace.h"

void ToggleOverlayWindow::operator()(GameWrapper*) const {
    veltrace::GuardHostCall("ToggleOverlayWindow", [this] {
        if (plugin == nullptr || !plugin->cvarManager) {
            return;
        }
        // Title read when the host runs us, not when we were queued.
        plugin->cvarManager->executeCommand("togglemenu " + plugin->menuTitle, true);
    });
}
