/*
 * Stands in for a real texture uploader: it ignores the pixels and keeps a label for each live
 * handle, all under one mutex.
 */
#include "sandbox/gui/texture_uploader.h"

namespace sandbox {

void* DrawListOnlyUploader::Upload(const unsigned char*, int, int, std::string_view label) {
    std::lock_guard lock(mutex_);
    // Handles are never reused, so a stale handle can never alias a newer image.
    const std::uintptr_t id = next_;
    // Handles run 0x1000, 0x1010, 0x1020; being non-null, they do not read as a refused upload.
    next_ += 0x10;
    live_.emplace(id, std::string(label));
    return reinterpret_cast<void*>(id);
}

void DrawListOnlyUploader::Release(void* texture) {
    std::lock_guard lock(mutex_);
    live_.erase(reinterpret_cast<std::uintptr_t>(texture));
}

std::string DrawListOnlyUploader::LabelOf(const void* texture) const {
    std::lock_guard lock(mutex_);
    const auto it = live_.find(reinterpret_cast<std::uintptr_t>(texture));
    // Returns a copy, which stays valid after the handle is released.
    return it == live_.end() ? std::string{} : it->second;
}

std::size_t DrawListOnlyUploader::LiveCount() const {
    std::lock_guard lock(mutex_);
    return live_.size();
}

}  // namespace sandbox
