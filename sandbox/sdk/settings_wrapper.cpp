/*
 * Answers the plug-in's video settings from the host that SettingsHostLocked names, under the
 * world lock.
 */
#include "host/wrappers/settings_wrapper.h"
#include "sandbox/sdk/host_access.h"

SettingsWrapper::SettingsWrapper() = default;
SettingsWrapper::~SettingsWrapper() = default;

VideoSettings SettingsWrapper::GetVideoSettings() {
    VideoSettings settings{};
    sandbox::WorldLock lock(sandbox::WorldMutex());
    const sandbox::Host* host = sandbox::Host::SettingsHostLocked();
    // No host and the emptyWrappers fault look alike to the plug-in: both give value-initialised
    // settings.
    if (host == nullptr || host->FaultsLocked().emptyWrappers) {
        return settings;
    }
    settings.Resolution = host->ResolutionLocked();
    settings.bVsync = true;
    settings.MaxFPS = 60;
    return settings;
}
