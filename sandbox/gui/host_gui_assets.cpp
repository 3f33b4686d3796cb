#include "sandbox/gui/host_gui_assets.h"

#include <utility>

namespace sandbox {

HostGuiAssets::HostGuiAssets(const std::filesystem::path& dataFolder, ConsoleSink say)
    : images_(say),
      fonts_(dataFolder, std::move(say)),
      boundary_(std::make_unique<FrameBoundary>(images_, fonts_, drawListTextures_)) {
    ImageStore::SetCurrent(&images_);
}

// The store clears itself as the current one; GL textures are not touched here, since the renderer
// that made them has handed back or is gone with its context.
HostGuiAssets::~HostGuiAssets() = default;

void HostGuiAssets::RunBoundary(ImFontAtlas& atlas) { boundary_->Run(atlas); }

void HostGuiAssets::UseUploader(TextureUploader* uploader, ImFontAtlas& atlas) {
    boundary_->Shutdown(atlas);
    boundary_ = std::make_unique<FrameBoundary>(images_, fonts_, uploader != nullptr ? *uploader : drawListTextures_);
}

}  // namespace sandbox
