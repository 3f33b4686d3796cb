#pragma once

#include <memory>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/wrappers/cvar_wrappers.h"

// Module-wide handles. pluginSingleton holds the one plug-in object; its static type is the base the
// host reads through. globalCvarManager is where the plug-in writes its console lines.
extern std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin> pluginSingleton;
extern std::shared_ptr<CVarManagerWrapper> globalCvarManager;
