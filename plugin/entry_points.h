#pragma once

#include <memory>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/plugin/plugin_descriptor.h"
#include "plugin/portability.h"

// What the library exports under plain names for the host to find.
extern "C" {
VELTRACE_EXPORT std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin>* getPlugin();
VELTRACE_EXPORT void deleteMe();
VELTRACE_EXPORT extern const BakkesMod::Plugin::PluginDescriptor exports;
}
