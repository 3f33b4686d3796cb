#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/plugin/bakkesmod_plugin.h"
#include "host/plugin/plugin_descriptor.h"
#include "sandbox/game/host.h"

namespace sandbox {

// Loads plug-in libraries into a host and unloads them again. A library that cannot be used gives one
// console line naming the file and the reason, and the host carries on.
class PluginLoader {
public:
    explicit PluginLoader(Host& host);
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // The loaded plug-in's id (its owner id in the host), or nothing. Console lines name the library
    // as `shownAs` when given (the file a copy was taken from).
    [[nodiscard]] std::optional<std::uint64_t> Load(const std::filesystem::path& library,
                                                    const std::filesystem::path& shownAs = {});
    bool Unload(std::uint64_t id);
    void UnloadAll();

    // Why the last library refused was refused ("no such file", the dynamic loader's words, ...).
    const std::string& LastRefusal() const { return lastRefusal_; }

    std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin> Plugin(std::uint64_t id) const;
    std::string TypeName(std::uint64_t id) const;

private:
    struct Loaded {
        std::uint64_t owner = 0;
        std::filesystem::path shownAs;
        void* library = nullptr;
        const BakkesMod::Plugin::PluginDescriptor* descriptor = nullptr;
        std::shared_ptr<BakkesMod::Plugin::BakkesModPlugin> plugin;
    };

    const Loaded* Find(std::uint64_t id) const;
    void Refuse(const std::filesystem::path& library, const std::string& reason, void* handle);
    void Release(Loaded& loaded);

    Host& host_;
    std::vector<Loaded> loaded_;
    std::string lastRefusal_;
};

}  // namespace sandbox
