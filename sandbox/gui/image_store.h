#pragma once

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
// textures at its frame boundary. Handles are record addresses used only as keys, so a wrapper that
// outlives its store or its record reads harmless defaults instead of freed memory.
class ImageStore {
public:
    explicit ImageStore(ConsoleSink say);
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Decodes the file now; with forGui the pixels wait for the next frame boundary. Returns 0 (after
    // one console line naming the file and the decoder's reason) when the file cannot be decoded.
    std::uintptr_t Open(const std::filesystem::path& path, bool forGui);
    // Forgets the image; its texture goes at the next frame boundary.
    void Close(std::uintptr_t handle);
    ImageState Query(std::uintptr_t handle) const;
    std::size_t RecordCount() const;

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
        std::string label;
        int width = 0;
        int height = 0;
        bool forGui = false;
        std::vector<unsigned char> pixels;  // kept so a new render side can upload them again
        void* texture = nullptr;
        bool refused = false;
    };

    ConsoleSink say_;
    mutable std::mutex mutex_;
    std::map<std::uintptr_t, std::unique_ptr<Record>> records_;
    std::vector<void*> dropped_;
};

}  // namespace sandbox
