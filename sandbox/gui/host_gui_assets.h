#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <imgui.h>

#include "sandbox/gui/font_registry.h"
#include "sandbox/gui/frame_boundary.h"
#include "sandbox/gui/image_store.h"
#include "sandbox/gui/texture_uploader.h"

namespace sandbox {

// A host's images and fonts and the render side's work on them. Textures are draw-list-only handles
// until a renderer hands over its own uploader. The image store becomes the current one for
// ImageWrapper while this object lives.
class HostGuiAssets {
public:
    HostGuiAssets(const std::filesystem::path& dataFolder, ConsoleSink say);
    ~HostGuiAssets();
    HostGuiAssets(const HostGuiAssets&) = delete;
    HostGuiAssets& operator=(const HostGuiAssets&) = delete;

    ImageStore& Images() { return images_; }
    FontRegistry& Fonts() { return fonts_; }
    // What GuiManagerWrapper holds.
    std::uintptr_t GuiManagerAddress() { return reinterpret_cast<std::uintptr_t>(&fonts_); }
    // The handles given out while no renderer is attached; LabelOf names the image behind one.
    const DrawListOnlyUploader& DrawListTextures() const { return drawListTextures_; }
    AtlasBuild LastAtlasBuild() const { return boundary_->LastAtlasBuild(); }

    // Render thread, at the start of each GUI frame, before NewFrame.
    void RunBoundary(ImFontAtlas& atlas);
    // Render thread, between frames: releases every texture from the old uploader; the next boundary
    // makes them again with the new one. Null goes back to draw-list-only handles. A renderer must
    // hand back (null) before its uploader goes away.
    void UseUploader(TextureUploader* uploader, ImFontAtlas& atlas);

private:
    ImageStore images_;
    FontRegistry fonts_;
    DrawListOnlyUploader drawListTextures_;
    std::unique_ptr<FrameBoundary> boundary_;
};

}  // namespace sandbox
