#include "plugin/veltrace.h"

#include <memory>

#include "plugin/entry_points.h"

Veltrace::Veltrace() = default;
// The rating registration goes first: a report already on its way in is waited for while every member
// it reaches still stands, and none can start after.
Veltrace::~Veltrace() { mmrNotifierToken.reset(); }

using BakkesMod::Plugin::BakkesModPlugin;
using BakkesMod::Plugin::PluginDescriptor;

// Declared in this order so the library's unload releases globalCvarManager first.
std::shared_ptr<BakkesModPlugin> pluginSingleton;
std::shared_ptr<CVarManagerWrapper> globalCvarManager;

extern "C" {

std::shared_ptr<BakkesModPlugin>* getPlugin() {
    if (!pluginSingleton) {
        // Out of memory must not unwind into the host: it gets the empty handle and can refuse the load.
        try {
            // The handle's deleter destroys the whole object through its virtual destructor.
            pluginSingleton = std::shared_ptr<Veltrace>(new Veltrace());
        } catch (...) {
            pluginSingleton.reset();
        }
    }
    return &pluginSingleton;
}

void deleteMe() { pluginSingleton.reset(); }

const PluginDescriptor exports{
    BakkesMod::Plugin::kPluginInterfaceVersion,
    0,
    VELTRACE_SOURCE_PATH,
    "Veltrace",
    "write a plugin description here",
    VELTRACE_VERSION_TEXT,
    BakkesMod::Plugin::kPluginKindStandard,
    0,
    &getPlugin,
    &deleteMe,
};

}  // extern "C"
