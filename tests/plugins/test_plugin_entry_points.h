#pragma once

#include <memory>

#include "host/plugin/plugin_descriptor.h"

// The entry points and descriptor of a small test plug-in: one object of the class, made at the first
// getPlugin, released by deleteMe.
#define VELTRACE_TEST_PLUGIN_ENTRY_POINTS(PluginClass, name, description)                        \
    namespace {                                                                                  \
    std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin> singleton;                               \
    }                                                                                            \
    extern "C" {                                                                                 \
    std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin>* getPlugin();                            \
    void deleteMe();                                                                             \
    extern const BakkesMod::Plugin::PluginDescriptor exports;                                    \
    std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin>* getPlugin() {                           \
        if (!singleton) {                                                                        \
            singleton = std::make_shared<PluginClass>();                                         \
        }                                                                                        \
        return &singleton;                                                                       \
    }                                                                                            \
    void deleteMe() { singleton.reset(); }                                                       \
    const BakkesMod::Plugin::PluginDescriptor exports{95,  0, __FILE__, name,       description, \
                                                      "0", 1, 0,        &getPlugin, &deleteMe};  \
    }
