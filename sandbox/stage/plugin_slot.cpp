/*
 * Holds at most one loaded plug-in for a host, and loads it straight from its library file or,
 * when a copy folder is given, from a numbered copy. id_ is set while a plug-in is loaded, and
 * loading and unloading go by it; a failed load leaves its reason in lastRefusal_.
 */
#include "sandbox/stage/plugin_slot.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace sandbox::app {

PluginSlot::PluginSlot(Host& host, std::filesystem::path library, std::filesystem::path copyFolder)
    : host_(host), loader_(host), library_(std::move(library)), copyFolder_(std::move(copyFolder)) {}

bool PluginSlot::Load() {
    if (id_) {
        host_.Note(fmt::format("plugin load: {} is already loaded", library_.string()));
        return true;
    }
    if (copyFolder_.empty()) {
        id_ = loader_.Load(library_);
        lastRefusal_ = id_ ? std::string() : loader_.LastRefusal();
        return id_.has_value();
    }
    // The number goes up with each try, so a new load does not reuse the path of an earlier one:
    // when copies_ reaches 3, libx.so is copied to libx-3.so.
    const std::filesystem::path copy =
        copyFolder_ / fmt::format("{}-{}{}", library_.stem().string(), ++copies_, library_.extension().string());
    std::error_code error;
    if (!std::filesystem::copy_file(library_, copy, std::filesystem::copy_options::overwrite_existing, error)) {
        lastRefusal_ = error.message();
        host_.Note(fmt::format("Cannot load plug-in {}: {}", library_.string(), lastRefusal_));
        return false;
    }
    id_ = loader_.Load(copy, library_);
    lastRefusal_ = id_ ? std::string() : loader_.LastRefusal();
    // A loaded library stays mapped without its file.
    std::filesystem::remove(copy, error);
    return id_.has_value();
}

std::string PluginSlot::Name() const {
    const std::string stem = library_.stem().string();
    return stem.starts_with("lib") ? stem.substr(3) : stem;
}

bool PluginSlot::IsNamed(const std::string& name) const {
    const std::string own = Name();
    // This form of equal also compares the lengths, so a mere prefix does not match.
    return std::equal(own.begin(), own.end(), name.begin(), name.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool PluginSlot::Unload() {
    if (!id_) {
        host_.Note("plugin unload: no plug-in is loaded");
        return false;
    }
    const auto id = *id_;
    id_.reset();
    loader_.Unload(id);
    host_.Note(fmt::format("Unloaded plug-in {}", library_.string()));
    return true;
}

// A failed load leaves the slot empty, as the old plug-in is already gone by then.
bool PluginSlot::Reload() {
    if (id_) {
        Unload();
    }
    return Load();
}

}  // namespace sandbox::app
