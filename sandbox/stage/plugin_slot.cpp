#include "sandbox/stage/plugin_slot.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace sandbox::app {

PluginSlot::PluginSlot(Host& host, std::filesystem::path library, std::filesystem::path copyFolder)
    : host_(host), loader_(host), library_(std::move(library)), copyFolder_(std::move(copyFolder)) {}

bool PluginSlot::Load() {
    if (id_) {
        host_.Log(fmt::format("plugin load: {} is already loaded", library_.string()));
        return true;
    }
    if (copyFolder_.empty()) {
        id_ = loader_.Load(library_);
        return id_.has_value();
    }
    const std::filesystem::path copy =
        copyFolder_ / fmt::format("{}-{}{}", library_.stem().string(), ++copies_, library_.extension().string());
    std::error_code error;
    if (!std::filesystem::copy_file(library_, copy, std::filesystem::copy_options::overwrite_existing, error)) {
        host_.Log(fmt::format("Cannot load plug-in {}: {}", library_.string(), error.message()));
        return false;
    }
    id_ = loader_.Load(copy, library_);
    // A loaded library stays mapped without its file.
    std::filesystem::remove(copy, error);
    return id_.has_value();
}

bool PluginSlot::Unload() {
    if (!id_) {
        host_.Log("plugin unload: no plug-in is loaded");
        return false;
    }
    loader_.Unload(*std::exchange(id_, std::nullopt));
    host_.Log(fmt::format("Unloaded plug-in {}", library_.string()));
    return true;
}

bool PluginSlot::Reload() {
    if (id_) {
        Unload();
    }
    return Load();
}

}  // namespace sandbox::app
