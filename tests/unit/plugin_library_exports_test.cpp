#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "host/plugin/plugin_descriptor.h"

namespace {

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using Library = std::unique_ptr<void, LibraryCloser>;

// The built plug-in as the host sees it: only what it exports under plain names is reachable.
TEST(PluginLibraryExports, OnlyEntryPointsAndDescriptorArePlainNames) {
    Library library(dlopen(VELTRACE_PLUGIN_LIBRARY, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();

    auto* descriptor = static_cast<const BakkesMod::Plugin::PluginDescriptor*>(dlsym(library.get(), "exports"));
    void* create = dlsym(library.get(), "getPlugin");
    void* release = dlsym(library.get(), "deleteMe");
    ASSERT_NE(descriptor, nullptr);
    ASSERT_NE(create, nullptr);
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(descriptor->interfaceVersion, 95);
    EXPECT_EQ(descriptor->pluginKind, 1);
    EXPECT_EQ(std::string_view(descriptor->typeName), "Veltrace");
    EXPECT_EQ(reinterpret_cast<void*>(descriptor->createEntry), create);
    EXPECT_EQ(reinterpret_cast<void*>(descriptor->releaseEntry), release);

    // Module state and the library's own Dear ImGui stay private. dlsym also searches the libraries
    // the plug-in depends on (the host's has a Dear ImGui of its own), so ask where a hit lives.
    Dl_info own{};
    ASSERT_NE(dladdr(create, &own), 0);
    ASSERT_STREQ(own.dli_fname, VELTRACE_PLUGIN_LIBRARY);
    for (const char* hidden : {"pluginSingleton", "globalCvarManager", "GImGui"}) {
        void* found = dlsym(library.get(), hidden);
        Dl_info where{};
        if (found != nullptr && dladdr(found, &where) != 0 && where.dli_fname != nullptr) {
            EXPECT_STRNE(where.dli_fname, VELTRACE_PLUGIN_LIBRARY) << hidden << " is exported by the plug-in";
        }
    }
}

// Creating, releasing and creating again through the library's own entries, as a host does.
TEST(PluginLibraryExports, EntriesCreateOnceAndReleaseSafely) {
    Library library(dlopen(VELTRACE_PLUGIN_LIBRARY, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();
    auto* descriptor = static_cast<const BakkesMod::Plugin::PluginDescriptor*>(dlsym(library.get(), "exports"));
    ASSERT_NE(descriptor, nullptr);

    descriptor->releaseEntry();
    auto* handle = descriptor->createEntry();
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(*handle);
    EXPECT_EQ(descriptor->createEntry(), handle);
    descriptor->releaseEntry();
    EXPECT_FALSE(*handle);
    descriptor->releaseEntry();
    EXPECT_TRUE(*descriptor->createEntry()) << "a new object after release";
    // Left holding the object: the library's unload must release it.
}

}  // namespace
