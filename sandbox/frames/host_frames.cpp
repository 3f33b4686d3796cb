/*
 * Lends a headless renderer's texture uploader to a host for this object's lifetime, and turns
 * each host GUI frame into an image or a PNG. The GL context is made current before the host does
 * anything that could upload.
 */
#include "sandbox/frames/host_frames.h"

#include <cmath>

#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/host.h"
#include "sandbox/gui/host_gui_assets.h"

namespace sandbox::frames {
namespace {

ImVec2 DisplaySize(ImGuiContext* gui) {
    const GuiContextScope current(gui);
    return ImGui::GetIO().DisplaySize;
}

ImFontAtlas& AtlasOf(ImGuiContext* gui) {
    const GuiContextScope current(gui);
    return *ImGui::GetIO().Fonts;
}

int Pixels(float side) { return static_cast<int>(std::lround(side)); }

}  // namespace

HostFrames::HostFrames(Host& host)
    : host_(host),
      renderer_(host.GuiContext(), Pixels(DisplaySize(host.GuiContext()).x), Pixels(DisplaySize(host.GuiContext()).y)) {
    // Current before the hand-over, so that GL calls made through the uploader land in this
    // renderer's context.
    renderer_.MakeCurrent();
    host_.GuiAssets().UseUploader(&renderer_.Uploader(), AtlasOf(host_.GuiContext()));
}

HostFrames::~HostFrames() {
    try {
        renderer_.MakeCurrent();
    } catch (...) {
        // Without the context the GL deletes are no-ops; handing back must still happen.
    }
    // Members are destroyed after this body, so the uploader and its context still exist while the
    // host lets go of them.
    host_.GuiAssets().UseUploader(nullptr, AtlasOf(host_.GuiContext()));
}

FrameImage HostFrames::RenderFrame() {
    renderer_.MakeCurrent();
    ImDrawData* drawData = host_.RunGuiFrame();
    if (drawData == nullptr) return {};
    renderer_.Render(drawData);
    return renderer_.Read();
}

bool HostFrames::Screenshot(const std::filesystem::path& file, std::string* error) {
    const FrameImage frame = RenderFrame();
    if (frame.width == 0) {
        if (error != nullptr) *error = "the host skipped the frame";
        return false;
    }
    return WritePng(file, frame, error);
}

}  // namespace sandbox::frames
