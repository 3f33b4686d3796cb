// A plug-in library whose descriptor the host must refuse; which fault is chosen at build time.
#include <memory>

#include "host/plugin/plugin_descriptor.h"

using BakkesMod::Plugin::BakkesModPlugin;
using BakkesMod::Plugin::PluginDescriptor;

extern "C" {

std::shared_ptr<BakkesModPlugin>* getPlugin();
void deleteMe();
extern const PluginDescriptor exports;

// Refused plug-ins must never be created; a call would hand back a null handle pointer.
std::shared_ptr<BakkesModPlugin>* getPlugin() { return nullptr; }
void deleteMe() {}

const PluginDescriptor exports{
    BAD_INTERFACE_VERSION, 0, __FILE__,         "BadDescriptor", "refused by the host", "0",
    BAD_PLUGIN_KIND,       0, BAD_CREATE_ENTRY, &deleteMe,
};

}  // extern "C"
