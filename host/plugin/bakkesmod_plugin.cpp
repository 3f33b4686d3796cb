/*
 * Gives the plug-in base its special members, all defaulted, and two load hooks that do nothing,
 * so a derived plug-in overrides just the ones it needs. Copying shares the two host managers;
 * moving leaves the source's pointers empty.
 */
#include "host/plugin/bakkesmod_plugin.h"

#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"

namespace BakkesMod::Plugin {

BakkesModPlugin::BakkesModPlugin() = default;
BakkesModPlugin::BakkesModPlugin(const BakkesModPlugin& other) = default;
BakkesModPlugin::BakkesModPlugin(BakkesModPlugin&& other) noexcept = default;
BakkesModPlugin::~BakkesModPlugin() = default;
BakkesModPlugin& BakkesModPlugin::operator=(const BakkesModPlugin& other) = default;
BakkesModPlugin& BakkesModPlugin::operator=(BakkesModPlugin&& other) noexcept = default;

void BakkesModPlugin::onLoad() {}
void BakkesModPlugin::onUnload() {}

}  // namespace BakkesMod::Plugin
