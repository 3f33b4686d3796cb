#include "host/wrappers/settings_wrapper.h"
#include "sandbox/sdk/host_access.h"

VideoSettings SettingsWrapper::GetVideoSettings() {
    return sandbox::WithHost(memory_address, VideoSettings(), [](sandbox::Host& host) {
        VideoSettings settings;
        settings.Resolution = host.ResolutionLocked();
        settings.WindowMode = 0;
        settings.VSync = true;
        settings.MaxFPS = 60.0f;
        return settings;
    });
}
