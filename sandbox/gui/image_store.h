#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sandbox/console/console_sink.h"
#include "sandbox/gui/texture_uploader.h"

namespace sandbox {

struct ImageState {
    bool loadedForGui = false;
    void* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
};

// The host's images. The game side opens and closes them; the render side turns decoded pixels into
// textures at its frame boundary. A handle is the address of the image's answers, and the frame's
// questions read that record's atomics directly, with no lock and no look-up. A record lives until its
// wrapper closes it: a store that ends first hands its open records to a process-wide keeper with
// empty answers, so a wrapper that outlives its store reads harmless defaults, never freed memory.
class ImageStore {
public:
    // What the plug-in's questions read; the rest of an image's record is the store's, under its lock.
    struct Answers {
        std::atomic<void*> texture{nullptr};  // set and cleared by the render side
        std::atomic<float> width{0.0f};       // set before the handle is handed out
        std::atomic<float> height{0.0f};
    };

    explicit ImageStore(ConsoleSink say);
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Decodes the file now; with forGui the pixels wait for the next frame boundary. Returns 0 (after
    // one console line naming the file and the decoder's reason) when the file cannot be decoded.
    std::uintptr_t Open(const std::filesystem::path& path, bool forGui);
    // Forgets the image; its texture goes at the next frame boundary.
    void Close(std::uintptr_t handle);
    // Any thread, without a lock; the handle must be 0 or one of an image not yet closed.
    static ImageState Query(std::uintptr_t handle) noexcept {
        if (handle == 0) {
            return {};
        }
        const Answers& answers = *reinterpret_cast<const Answers*>(handle);
        void* texture = answers.texture.load(std::memory_order_acquire);
        return {texture != nullptr, texture, answers.width.load(std::memory_order_relaxed),
                answers.height.load(std::memory_order_relaxed)};
    }
    // Closes an image whose store has already ended.
    static void CloseOrphan(std::uintptr_t handle);
    std::size_t RecordCount() const;
    // Every file asked for so far, in the order asked, whether it opened or not; a record that grows
    // with every image, as the console does, until it is cleared.
    std::vector<std::string> OpenedPaths() const;
    void ClearOpenedPaths();

    // Render side: release dropped textures, upload waiting pixels.
    void ApplyPending(TextureUploader& uploader);
    // Render side, before its context goes away: release every texture, live ones included. The
    // images stay and are uploaded again at the next ApplyPending.
    void ReleaseTextures(TextureUploader& uploader);

    // The store that ImageWrapper talks to; the host sets it for its lifetime.
    static ImageStore* Current() noexcept;
    static void SetCurrent(ImageStore* store) noexcept;

private:
    struct Record {
        Answers answers;
        std::string label;
        int width = 0;
        int height = 0;
        bool forGui = false;
        std::vector<unsigned char> pixels;  // kept so a new render side can upload them again
        bool refused = false;
    };

    // Records of images still open when their store ended, until their wrappers close them.
    struct Orphans;
    static Orphans& OrphanRecords();

    ConsoleSink say_;
    mutable std::mutex mutex_;
    std::map<std::uintptr_t, std::unique_ptr<Record>> records_;
    std::vector<void*> dropped_;
    std::vector<std::string> openedPaths_;
};

}  // namespace sandbox
