/*
 * Keeps image records that two sides share: Open and Close add and remove them, while ApplyPending
 * and ReleaseTextures make and free their textures through an uploader. The mutex guards the
 * record map, the dropped textures and the path list; readers of a handle use the record's atomics
 * without it. Close has no uploader, so it queues the texture until one of the render-side calls
 * releases it. When a store ends, its open records move to a process-wide keeper, which
 * CloseOrphan empties.
 */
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

// Keyed by the same handles as a store's records_, with its own mutex because several stores may
// feed it.
struct ImageStore::Orphans {
    std::mutex mutex;
    std::map<std::uintptr_t, std::unique_ptr<Record>> records;
};

// Never freed, so a wrapper that ends during the process's exit still finds the keeper.
ImageStore::Orphans& ImageStore::OrphanRecords() {
    static auto* orphans = new Orphans;
    return *orphans;
}

ImageStore::ImageStore(ConsoleSink say) : say_(std::move(say)) {}

ImageStore::~ImageStore() {
    ImageStore* self = this;
    // Clears the current store only if it is still this one, so a store made current later stays
    // in place.
    currentStore.compare_exchange_strong(self, nullptr);
    Orphans& orphans = OrphanRecords();
    std::lock_guard lock(orphans.mutex);
    for (auto& [handle, record] : records_) {
        record->answers.texture.store(nullptr, std::memory_order_release);
        record->answers.width.store(0.0f, std::memory_order_relaxed);
        record->answers.height.store(0.0f, std::memory_order_relaxed);
        record->pixels.clear();
        // Moving the unique_ptr does not move the Record it points to, so the handle, an address
        // inside that Record, stays valid.
        orphans.records.emplace(handle, std::move(record));
    }
}

void ImageStore::CloseOrphan(std::uintptr_t handle) {
    Orphans& orphans = OrphanRecords();
    std::lock_guard lock(orphans.mutex);
    // Erasing an unknown handle does nothing. So closing the 0 of a failed Open is harmless: Close
    // finds no record and ends here.
    orphans.records.erase(handle);
}

std::uintptr_t ImageStore::Open(const std::filesystem::path& path, bool forGui) {
    auto record = std::make_unique<Record>();
    record->label = path.string();
    record->forGui = forGui;
    {
        std::lock_guard lock(mutex_);
        openedPaths_.push_back(record->label);
    }

    // Reading and decoding run without the lock, so a slow file does not hold up the render side.
    // The console sink is also called unlocked.
    const BoundedFileRead file = ReadBoundedFile(path, kLargestImageFileBytes);
    if (!file.bytes) {
        if (say_) {
            say_("Image \"" + record->label + "\" could not be loaded: " + file.reason);
        }
        return 0;
    }
    auto decoded = DecodeImage(*file.bytes, record->label);
    if (const auto* refusal = std::get_if<std::string>(&decoded)) {
        if (say_) {
            say_(*refusal);
        }
        return 0;
    }
    auto& image = std::get<DecodedImage>(decoded);
    record->width = image.width;
    record->height = image.height;
    record->answers.width.store(static_cast<float>(image.width), std::memory_order_relaxed);
    record->answers.height.store(static_cast<float>(image.height), std::memory_order_relaxed);
    // Without forGui the pixels are dropped when this call ends; just the size remains, and
    // ApplyPending passes the record by.
    if (forGui) {
        record->pixels = std::move(image.rgba);
    }

    // Taken before the move below, which leaves record null. From then on the map owns the Record
    // and the handle is its key.
    const auto handle = reinterpret_cast<std::uintptr_t>(&record->answers);
    std::lock_guard lock(mutex_);
    records_.emplace(handle, std::move(record));
    return handle;
}

void ImageStore::Close(std::uintptr_t handle) {
    {
        std::lock_guard lock(mutex_);
        const auto it = records_.find(handle);
        if (it != records_.end()) {
            // The record goes at once, so the handle must not be queried after this; the texture
            // pointer outlives it in dropped_.
            void* texture = it->second->answers.texture.load(std::memory_order_relaxed);
            if (texture != nullptr) {
                dropped_.push_back(texture);
            }
            records_.erase(it);
            return;
        }
    }
    // Opened by a store that has ended since.
    CloseOrphan(handle);
}

std::size_t ImageStore::RecordCount() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

std::vector<std::string> ImageStore::OpenedPaths() const {
    std::lock_guard lock(mutex_);
    return openedPaths_;
}

void ImageStore::ClearOpenedPaths() {
    std::lock_guard lock(mutex_);
    openedPaths_.clear();
    openedPaths_.shrink_to_fit();
}

void ImageStore::ApplyPending(TextureUploader& uploader) {
    std::vector<std::string> refused;
    {
        std::lock_guard lock(mutex_);
        // Textures of closed images go first, before new ones are made.
        for (void* texture : dropped_) {
            uploader.Release(texture);
        }
        dropped_.clear();
        for (auto& [handle, record] : records_) {
            // Skips images not meant for the GUI, those that already have a texture and those this
            // uploader refused.
            if (!record->forGui || record->answers.texture.load(std::memory_order_relaxed) != nullptr ||
                record->refused) {
                continue;
            }
            void* texture = uploader.Upload(record->pixels.data(), record->width, record->height, record->label);
            record->answers.texture.store(texture, std::memory_order_release);
            // Not retried every frame; a new uploader gets another try.
            record->refused = texture == nullptr;
            if (record->refused) {
                refused.push_back("Image \"" + record->label + "\" could not be uploaded");
            }
        }
    }
    // The lines are said after the lock is released: std::mutex is not recursive, so a sink that
    // called back into the store would otherwise deadlock.
    if (say_) {
        for (const std::string& line : refused) {
            say_(line);
        }
    }
}

void ImageStore::ReleaseTextures(TextureUploader& uploader) {
    std::lock_guard lock(mutex_);
    for (void* texture : dropped_) {
        uploader.Release(texture);
    }
    dropped_.clear();
    for (auto& [handle, record] : records_) {
        // The exchange takes the texture and clears it in one step, so new queries see no texture
        // before it is released.
        void* texture = record->answers.texture.exchange(nullptr, std::memory_order_acq_rel);
        if (texture != nullptr) {
            uploader.Release(texture);
        }
        // With the mark cleared and the texture null, the next ApplyPending uploads this image
        // again from its kept pixels.
        record->refused = false;
    }
}

ImageStore* ImageStore::Current() noexcept { return currentStore.load(); }

void ImageStore::SetCurrent(ImageStore* store) noexcept { currentStore.store(store); }

}  // namespace sandbox
