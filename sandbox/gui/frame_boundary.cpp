#include "sandbox/gui/frame_boundary.h"

#include <chrono>

namespace sandbox {

FrameBoundary::FrameBoundary(ImageStore& images, FontRegistry& fonts, TextureUploader& uploader)
    : images_(images), fonts_(fonts), uploader_(uploader) {}

void FrameBoundary::Run(ImFontAtlas& atlas) {
    images_.ApplyPending(uploader_);

    const auto start = std::chrono::steady_clock::now();
    // The first font added becomes the GUI's default; keep that the library's own small font.
    if (atlas.Fonts.empty()) {
        atlas.AddFontDefault();
    }
    const bool rebuilt = fonts_.ApplyPending(atlas);
    if (!rebuilt && atlasUploaded_) {
        return;
    }

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    void* texture = pixels != nullptr ? uploader_.Upload(pixels, width, height, "font atlas") : nullptr;
    if (atlasTexture_ != nullptr) {
        uploader_.Release(atlasTexture_);
    }
    atlasTexture_ = texture;
    atlas.SetTexID(texture);
    // Tried once per build: a refused upload is not retried every frame, since each try rebuilds.
    atlasUploaded_ = true;
    // The pixels live on in the texture; keeping the CPU copy of a large-glyph atlas costs tens of MB.
    atlas.ClearTexData();

    lastBuild_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lastBuild_.width = width;
    lastBuild_.height = height;
    lastBuild_.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void FrameBoundary::Shutdown(ImFontAtlas& atlas) {
    images_.ReleaseTextures(uploader_);
    if (atlasTexture_ != nullptr) {
        uploader_.Release(atlasTexture_);
    }
    atlasTexture_ = nullptr;
    atlasUploaded_ = false;
    atlas.SetTexID(nullptr);
}

}  // namespace sandbox
