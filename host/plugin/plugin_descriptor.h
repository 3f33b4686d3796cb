/*
 * Fixes the binary layout of the record through which a host and a plug-in library meet: numbers,
 * C strings and two plain function pointers. The host reads it by offset, so the assertions below
 * stop the build when a field moves, grows or changes places.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/plugin/bakkesmod_plugin.h"

namespace BakkesMod::Plugin {

using PluginCreateEntry = std::shared_ptr<BakkesModPlugin>* (*)();
using PluginReleaseEntry = void (*)();

// The record a plug-in library exports as "exports"; the host reads it before anything else.
struct PluginDescriptor {
    std::int32_t interfaceVersion;
    // Fills bytes 4 to 7 by name, so the pointer after it starts at 8 without hidden padding.
    std::uint32_t interfaceVersionPadding;
    const char* sourcePath;
    const char* typeName;
    const char* description;
    const char* versionText;
    std::int32_t pluginKind;
    std::uint32_t pluginKindPadding;
    // Yields a pointer to a shared_ptr, so both sides must also agree on that type's layout.
    PluginCreateEntry createEntry;
    PluginReleaseEntry releaseEntry;
};

inline constexpr std::int32_t kPluginInterfaceVersion = 95;
inline constexpr std::int32_t kPluginKindStandard = 1;

static_assert(sizeof(void*) == 8, "the descriptor is laid out for 64-bit hosts");
// Two pairs of 4-byte fields and six pointers: 2 * 8 + 6 * 8 = 64.
static_assert(sizeof(PluginDescriptor) == 64);
static_assert(offsetof(PluginDescriptor, interfaceVersion) == 0);
static_assert(offsetof(PluginDescriptor, sourcePath) == 8);
static_assert(offsetof(PluginDescriptor, typeName) == 16);
static_assert(offsetof(PluginDescriptor, description) == 24);
static_assert(offsetof(PluginDescriptor, versionText) == 32);
static_assert(offsetof(PluginDescriptor, pluginKind) == 40);
static_assert(offsetof(PluginDescriptor, createEntry) == 48);
static_assert(offsetof(PluginDescriptor, releaseEntry) == 56);

}  // namespace BakkesMod::Plugin
