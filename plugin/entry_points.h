#pragma once

#include <memory>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/plugin/plugin_descriptor.h"
#include "host/wrappers/cvar_wrappers.h"
#include "plugin/portability.h"

// What the library exports under plain names for the host to find.
extern "C" {
VELTRACE_EXPORT std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin>* getPlugin();
VELTRACE_EXPORT void deleteMe();
VELTRACE_EXPORT extern const BakkesMod::Plugin::PluginDescriptor exports;
}

// Module-wide handles. pluginSingleton holds the one plug-in object; its static type is the base the
// host reads through. globalCvarManager is where the plug-in writes its console lines.
extern std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin> pluginSingleton;
extern std::shared_ptr<CVarManagerWrapper> globalCvarManager;
