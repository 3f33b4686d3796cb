#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "sandbox/game/host.h"
#include "sandbox/loader/plugin_loader.h"

namespace sandbox::app {

// The one plug-in a run holds, loaded from its library file, unloaded and loaded again on request
// (`plugin load|unload|reload`, or a rebuilt file), each step said on the host console. Call from one
// thread at a time, at a moment when no frame is drawn and no game event runs.
class PluginSlot {
public:
    // With a copy folder, each load takes a private copy of the library, so a rebuild that writes the
    // file in place while the plug-in runs never changes the code it runs.
    PluginSlot(Host& host, std::filesystem::path library, std::filesystem::path copyFolder = {});
    PluginSlot(const PluginSlot&) = delete;
    PluginSlot& operator=(const PluginSlot&) = delete;

    // False, with the loader's line saying why, when the library cannot be loaded; a plug-in already
    // loaded stays and is not loaded twice.
    [[nodiscard]] bool Load();
    // False when no plug-in is loaded.
    bool Unload();
    [[nodiscard]] bool Reload();
    bool IsLoaded() const { return id_.has_value(); }
    const std::filesystem::path& Library() const { return library_; }
    // The name the host's console knows the plug-in by: its file's, without "lib" and the extension
    // (libveltrace.so, veltrace.dll: veltrace).
    std::string Name() const;
    // Whether `plugin load NAME` names this plug-in; as on Windows, case does not matter.
    bool IsNamed(const std::string& name) const;
    // Why the last load failed.
    const std::string& LastRefusal() const { return lastRefusal_; }

private:
    Host& host_;
    PluginLoader loader_;
    std::filesystem::path library_;
    std::filesystem::path copyFolder_;
    std::optional<std::uint64_t> id_;
    int copies_ = 0;
    std::string lastRefusal_;
};

}  // namespace sandbox::app
