#pragma once

#include <imgui.h>

#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/gl_texture_uploader.h"
#include "sandbox/frames/offscreen_gl.h"

namespace sandbox::frames {

// Renders a GUI context's draw data over the pitch backdrop into memory, with Dear ImGui's OpenGL2
// renderer on a software rasteriser, so the same draw data gives the same pixels everywhere.
// Use it from one thread: the GL context is current on the thread that last called into it.
class HeadlessRenderer {
public:
    // Binds the renderer backend to gui; throws std::runtime_error when no context can be made.
    HeadlessRenderer(ImGuiContext* gui, int width, int height);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // For the frame boundary: textures made here are drawable by Render.
    TextureUploader& Uploader() { return uploader_; }
    // Makes the GL context current; call before the frame boundary uploads anything.
    void MakeCurrent() { gl_.MakeCurrent(); }

    // Backdrop, then the draw data (null draws the backdrop alone).
    void Render(ImDrawData* drawData);
    FrameImage Read() const;

    int Width() const { return gl_.Width(); }
    int Height() const { return gl_.Height(); }

private:
    ImGuiContext* gui_;
    OffscreenGl gl_;
    GlTextureUploader uploader_;
};

}  // namespace sandbox::frames
