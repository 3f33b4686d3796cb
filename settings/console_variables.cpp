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
