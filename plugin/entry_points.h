#pragma once

#include <memory>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/plugin/plugin_descriptor.h"

// What the library exports under plain names for the host to find.
extern "C" {
std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin>* getPlugin();
void deleteMe();
extern const BakkesMod::Plugin::PluginDescriptor exports;
}
