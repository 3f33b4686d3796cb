#pragma once

#include <cstddef>

#include <imgui.h>

#include "sandbox/gui/font_registry.h"
#include "sandbox/gui/image_store.h"
#include "sandbox/gui/texture_uploader.h"

namespace sandbox {

struct AtlasBuild {
    double seconds = 0.0;  // build plus upload
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;  // RGBA pixels handed to the uploader
};

// The render side's work between two GUI frames. Run it on the render thread before ImGui::NewFrame,
// while the font atlas is unlocked.
class FrameBoundary {
public:
    FrameBoundary(ImageStore& images, FontRegistry& fonts, TextureUploader& uploader);

    // Adds waiting fonts (rebuilding and re-uploading the atlas), uploads waiting images, releases
    // dropped textures.
    void Run(ImFontAtlas& atlas);
    // Before the render context goes: releases every texture this boundary made.
    void Shutdown(ImFontAtlas& atlas);

    AtlasBuild LastAtlasBuild() const { return lastBuild_; }

private:
    ImageStore& images_;
    FontRegistry& fonts_;
    TextureUploader& uploader_;
    void* atlasTexture_ = nullptr;
    bool atlasUploaded_ = false;
    AtlasBuild lastBuild_;
};

}  // namespace sandbox
