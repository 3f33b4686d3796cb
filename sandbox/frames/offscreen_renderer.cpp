/*
 * Draws GUI frames in software into a buffer the object owns, and lends its texture uploader to a
 * host if it was made for one. A host frame goes through RenderFrame: make the context current,
 * run the host's GUI frame, render the draw data, copy the pixels out. The ImGui backend keeps its
 * state in the GUI context, so its calls run inside a GuiContextScope.
 */
#include "sandbox/frames/offscreen_renderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <imgui_impl_opengl2.h>

#include "sandbox/frames/pitch_backdrop.h"
#include "sandbox/game/display_size.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/host.h"
#include "sandbox/gui/host_gui_assets.h"

namespace sandbox::frames {
namespace {

ImVec2 DisplaySizeOf(ImGuiContext* gui) {
    const GuiContextScope current(gui);
    return ImGui::GetIO().DisplaySize;
}

ImFontAtlas& AtlasOf(ImGuiContext* gui) {
    const GuiContextScope current(gui);
    return *ImGui::GetIO().Fonts;
}

int Pixels(float side) { return static_cast<int>(std::lround(side)); }

}  // namespace

// Once the delegated constructor returns, the object counts as constructed, so the destructor
// still runs if the body throws. Setting host_ before the hand-over lets that destructor take the
// uploader back.
OffscreenRenderer::OffscreenRenderer(Host& host)
    : OffscreenRenderer(host.GuiContext(), Pixels(DisplaySizeOf(host.GuiContext()).x),
                        Pixels(DisplaySizeOf(host.GuiContext()).y)) {
    host_ = &host;
    host_->GuiAssets().UseUploader(&uploader_, AtlasOf(gui_));
}

OffscreenRenderer::OffscreenRenderer(ImGuiContext* gui, int width, int height)
    : gui_(gui), width_(width), height_(height) {
    // Both checks come before the context is created, so these throws have nothing to undo.
    if (!IsUsableDisplaySize(width, height)) {
        throw std::runtime_error("offscreen frame size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is not usable");
    }
    if (gui_ == nullptr) {
        throw std::runtime_error("off-screen renderer needs a GUI context");
    }
    // Widened before multiplying, so the byte count is not computed in int. OSMesa draws straight
    // into this storage, which must not be reallocated while bound.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    if (context_ == nullptr) {
        throw std::runtime_error("OSMesa could not create a context");
    }
    try {
        MakeCurrent();
        const GuiContextScope current(gui_);
        if (!ImGui_ImplOpenGL2_Init()) {
            throw std::runtime_error("OpenGL2 renderer backend failed to start");
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        OSMesaDestroyContext(context_);
        throw;
    }
}

OffscreenRenderer::~OffscreenRenderer() {
    try {
        MakeCurrent();
    } catch (...) {  // NOLINT(bugprone-empty-catch)
        // Without the context the GL deletes are no-ops and the backend's shutdown deletes no GL
        // object of ours; handing the host's textures back must still happen.
    }
    // Has to come before the context is destroyed, while textures made in it can still be deleted.
    if (host_ != nullptr) {
        host_->GuiAssets().UseUploader(nullptr, AtlasOf(gui_));
    }
    {
        const GuiContextScope current(gui_);
        ImGui_ImplOpenGL2_Shutdown();
    }
    OSMesaDestroyContext(context_);
}

void OffscreenRenderer::MakeCurrent() {
    if (!OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width_, height_)) {
        throw std::runtime_error("OSMesa could not make its context current");
    }
    OSMesaPixelStore(OSMESA_Y_UP, 0);
}

FrameImage OffscreenRenderer::RenderFrame() {
    if (host_ == nullptr) {
        throw std::logic_error("RenderFrame needs a renderer made for a host");
    }
    // The frame boundary inside RunGuiFrame may upload textures, which must be created in this
    // context.
    MakeCurrent();
    ImDrawData* drawData = host_->RunGuiFrame();
    if (drawData == nullptr) {
        return {};
    }
    Render(drawData);
    return Read();
}

bool OffscreenRenderer::Screenshot(const std::filesystem::path& file, std::string* error) {
    const FrameImage frame = RenderFrame();
    if (frame.width == 0) {
        if (error != nullptr) {
            *error = "the host skipped the frame";
        }
        return false;
    }
    return WritePng(file, frame, error);
}

void OffscreenRenderer::Render(ImDrawData* drawData) {
    // Repeated because Render is also called directly, and a host frame may have left another
    // context current.
    MakeCurrent();
    DrawPitchBackdrop(width_, height_);
    if (drawData != nullptr) {
        const GuiContextScope current(gui_);
        ImGui_ImplOpenGL2_RenderDrawData(drawData);
    }
    // Completes all drawing, so that pixels_ holds the whole frame before Read copies it.
    glFinish();
}

FrameImage OffscreenRenderer::Read() const { return FrameImage{width_, height_, pixels_}; }

}  // namespace sandbox::frames
