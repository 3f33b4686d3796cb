#include "sandbox/gui/image_store.h"

#include <atomic>
#include <utility>
#include <variant>

#include "sandbox/console/bounded_file_read.h"
#include "sandbox/gui/image_decode.h"

namespace sandbox {
namespace {

std::atomic<ImageStore*> currentStore{nullptr};

}  // namespace

ImageStore::ImageStore(ConsoleSink say) : say_(std::move(say)) {}

ImageStore::~ImageStore() {
    ImageStore* self = this;
    currentStore.compare_exchange_strong(self, nullptr);
}

std::uintptr_t ImageStore::Open(const std::filesystem::path& path, bool forGui) {
    auto record = std::make_unique<Record>();
    record->label = path.string();
    record->forGui = forGui;

    const BoundedFileRead file = ReadBoundedFile(path, kLargestImageFileBytes);
    if (!file.bytes) {
        if (say_) say_("Image \"" + record->label + "\" could not be loaded: " + file.reason);
        return 0;
    }
    auto decoded = DecodeImage(*file.bytes, record->label);
    if (const auto* refusal = std::get_if<std::string>(&decoded)) {
        if (say_) say_(*refusal);
        return 0;
    }
    auto& image = std::get<DecodedImage>(decoded);
    record->width = image.width;
    record->height = image.height;
    if (forGui) record->pixels = std::move(image.rgba);

    const auto handle = reinterpret_cast<std::uintptr_t>(record.get());
    std::lock_guard lock(mutex_);
    records_.emplace(handle, std::move(record));
    return handle;
}

void ImageStore::Close(std::uintptr_t handle) {
    std::lock_guard lock(mutex_);
    const auto it = records_.find(handle);
    if (it == records_.end()) return;
    if (it->second->texture != nullptr) dropped_.push_back(it->second->texture);
    records_.erase(it);
}

ImageState ImageStore::Query(std::uintptr_t handle) const {
    std::lock_guard lock(mutex_);
    const auto it = records_.find(handle);
    if (it == records_.end()) return {};
    const Record& r = *it->second;
    return {r.texture != nullptr, r.texture, static_cast<float>(r.width), static_cast<float>(r.height)};
}

std::size_t ImageStore::RecordCount() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

void ImageStore::ApplyPending(TextureUploader& uploader) {
    std::vector<std::string> refused;
    {
        std::lock_guard lock(mutex_);
        for (void* texture : dropped_) uploader.Release(texture);
        dropped_.clear();
        for (auto& [handle, record] : records_) {
            if (!record->forGui || record->texture != nullptr || record->refused) continue;
            record->texture = uploader.Upload(record->pixels.data(), record->width, record->height, record->label);
            // Not retried every frame; a new uploader gets another try.
            record->refused = record->texture == nullptr;
            if (record->refused) refused.push_back("Image \"" + record->label + "\" could not be uploaded");
        }
    }
    if (say_)
        for (const std::string& line : refused) say_(line);
}

void ImageStore::ReleaseTextures(TextureUploader& uploader) {
    std::lock_guard lock(mutex_);
    for (void* texture : dropped_) uploader.Release(texture);
    dropped_.clear();
    for (auto& [handle, record] : records_) {
        if (record->texture != nullptr) uploader.Release(record->texture);
        record->texture = nullptr;
        record->refused = false;
    }
}

ImageStore* ImageStore::Current() noexcept { return currentStore.load(); }

void ImageStore::SetCurrent(ImageStore* store) noexcept { currentStore.store(store); }

}  // namespace sandbox
