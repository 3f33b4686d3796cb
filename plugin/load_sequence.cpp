#include <string>
#include <utility>

#include "plugin/host_boundary.h"
#include "plugin/module_state.h"
#include "plugin/veltrace.h"

void Veltrace::onLoad() {
    // A step that throws ends the sequence there, as a failed step should, but the host sees no exception.
    veltrace::GuardHostCall("onLoad", [this] {
        globalCvarManager = cvarManager;
        // A host that hands over no manager or no game wrapper gets the steps that need neither.
        if (gameWrapper) {
            ReadScreenSize();
        }
        if (cvarManager) {
            RegisterCvars();
        }
        if (!gameWrapper) {
            return;
        }
        LoadIcons();
        {
            MMRWrapper ratingService = gameWrapper->GetMMRWrapper();
            mmrNotifierToken =
                ratingService.RegisterMMRNotifier([plugin = this](UniqueIDWrapper id) { plugin->onMMRNotify(id); });
        }
        gameWrapper->HookEventWithCallerPost<ServerWrapper>(
            "Function TAGame.GFxHUD_TA.HandleStatTickerMessage",
            [plugin = this](ServerWrapper caller, void* params, std::string eventName) {
                plugin->onStatTicker(caller, params, std::move(eventName));
            });
        LoadOverlayFont();
    });
}
