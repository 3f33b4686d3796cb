#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "host/plugin/plugin_descriptor.h"

namespace {

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using Library = std::unique_ptr<void, LibraryCloser>;

// The built plug-in as the host sees it, through the dynamic loader (here) and through its dynamic
// symbol table as nm reads it (below): only the entry points, the descriptor and the base class's
// members are exported, and it imports only what a host provides.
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

struct DynamicSymbol {
    bool defined = false;
    std::string name;  // as demangled by nm
    std::string mangled;
};

// The library's dynamic symbol table, as nm reads it: both the mangled and the demangled names.
std::vector<DynamicSymbol> DynamicSymbols(const std::string& library) {
    const auto read = [&](const std::string& flags) {
        std::vector<std::string> lines;
        FILE* pipe = ::popen(("nm -D " + flags + " '" + library + "'").c_str(), "r");
        if (pipe == nullptr) {
            return lines;
        }
        std::array<char, 8192> line{};
        while (std::fgets(line.data(), line.size(), pipe) != nullptr) {
            std::string text(line.data());
            if (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
            lines.push_back(text);
        }
        ::pclose(pipe);
        return lines;
    };
    const auto mangled = read("");
    const auto demangled = read("-C");
    std::vector<DynamicSymbol> symbols;
    for (std::size_t index = 0; index < mangled.size() && index < demangled.size(); ++index) {
        // "ADDRESS TYPE NAME" or "         U NAME"; the name starts after the type letter.
        const auto typeAt = mangled[index].find_first_not_of(' ', mangled[index].find(' '));
        if (typeAt == std::string::npos || typeAt + 2 > mangled[index].size()) {
            continue;
        }
        DynamicSymbol symbol;
        symbol.defined =
            mangled[index][typeAt] != 'U' && mangled[index][typeAt] != 'w' && mangled[index][typeAt] != 'v';
        symbol.mangled = mangled[index].substr(typeAt + 2);
        symbol.name = demangled[index].substr(typeAt + 2);
        symbols.push_back(symbol);
    }
    return symbols;
}

TEST(PluginLibraryExports, DefinesOnlyEntryPointsDescriptorAndBaseClassMembers) {
    const auto symbols = DynamicSymbols(VELTRACE_PLUGIN_LIBRARY);
    ASSERT_FALSE(symbols.empty()) << "nm could not read " << VELTRACE_PLUGIN_LIBRARY;
    const std::regex allowed(
        "getPlugin|deleteMe|exports|_ZN9BakkesMod6Plugin15BakkesModPlugin.*|_ZTVN9BakkesMod6Plugin15BakkesModPluginE");
    int entries = 0;
    for (const auto& symbol : symbols) {
        if (!symbol.defined) {
            continue;
        }
        EXPECT_TRUE(std::regex_match(symbol.mangled, allowed)) << "the plug-in exports " << symbol.name;
        entries += symbol.mangled == "getPlugin" || symbol.mangled == "deleteMe" || symbol.mangled == "exports";
    }
    EXPECT_EQ(entries, 3);
}

TEST(PluginLibraryExports, NeitherDefinesNorImportsDearImGui) {
    // Its own copy is linked in and hidden; the host's context arrives only through AttachGuiContext.
    // Host operations that merely take ImGui types as parameters (GuiManagerWrapper::LoadFont) are fine.
    const std::regex imgui(
        R"(^((vtable|typeinfo|typeinfo name) for )?(GImGui|ImGui::|Im[A-Z][A-Za-z0-9_]*(::|\(|<| |$)))");
    for (const auto& symbol : DynamicSymbols(VELTRACE_PLUGIN_LIBRARY)) {
        EXPECT_FALSE(std::regex_search(symbol.name, imgui))
            << (symbol.defined ? "defines " : "imports ") << symbol.name;
    }
}

// Built against the sandbox, the plug-in may take from it only what the real host's SDK also has: the
// operations of the classes declared in host/. The C++ runtime's clock, which the sandbox stands in
// for, is the runtime's symbol, not ours.
TEST(PluginLibraryExports, ImportsFromTheSandboxOnlyTheHostOperations) {
    std::vector<std::string> hostDefines;
    for (const auto& symbol : DynamicSymbols(VELTRACE_HOST_LIBRARY)) {
        if (symbol.defined) {
            hostDefines.push_back(symbol.mangled);
        }
    }
    ASSERT_FALSE(hostDefines.empty()) << "nm could not read " << VELTRACE_HOST_LIBRARY;
    // A function template's instantiation reads with its return type first.
    const std::regex hostOperation(
        "^(void )?(BakkesMod::Plugin::|CVarManagerWrapper::|CVarWrapper::|GameWrapper::|GameEventWrapper::|"
        "GameSettingPlaylistWrapper::|GuiManagerWrapper::|ImageWrapper::|MMRNotifierToken::|MMRWrapper::|"
        "PlayerControllerWrapper::|PlayerReplicationInfoWrapper::|PriXWrapper::|PriWrapper::|ServerWrapper::|"
        "TeamGameEventWrapper::|SettingsWrapper::|"
        "StatEventWrapper::|UniqueIDWrapper::|ActorWrapper::|ObjectWrapper::|VideoSettings::|Vector2F::|"
        "std::chrono::_V2::steady_clock::now\\(\\))");
    int fromHost = 0;
    for (const auto& symbol : DynamicSymbols(VELTRACE_PLUGIN_LIBRARY)) {
        if (symbol.defined || std::find(hostDefines.begin(), hostDefines.end(), symbol.mangled) == hostDefines.end()) {
            continue;
        }
        ++fromHost;
        EXPECT_TRUE(std::regex_search(symbol.name, hostOperation)) << "imports " << symbol.name << " from the sandbox";
    }
    EXPECT_GT(fromHost, 0);
}

}  // namespace
