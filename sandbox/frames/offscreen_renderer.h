#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <imgui.h>

#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/gl_texture_uploader.h"

using OSMesaContext = struct osmesa_context*;

namespace sandbox {
class Host;
}

namespace sandbox::frames {

// Renders GUI frames into memory over the pitch backdrop, with Dear ImGui's OpenGL2 renderer on a
// software rasteriser (OSMesa), so the same draw data gives the same pixels everywhere. Made for a
// host, it runs the host's frames at the host's resolution as it was when this was made, and while it
// lives the host's images and fonts are GL textures of its context (afterwards they go back to
// draw-list-only handles). Made for a bare GUI context, the caller runs the frames and hands over the
// draw data. Use it from one thread: the GL context is current on the thread that last called into it.
class OffscreenRenderer {
public:
    // Both throw std::runtime_error when no GL context can be made or the size is not usable.
    explicit OffscreenRenderer(Host& host);
    OffscreenRenderer(ImGuiContext* gui, int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Made for a host: runs one host GUI frame (frame boundary included) and renders it. An empty
    // image when the host skipped the frame.
    FrameImage RenderFrame();
    // RenderFrame, then a PNG.
    bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr);

    // For a frame boundary: textures made here are drawable by Render.
    TextureUploader& Uploader() { return uploader_; }
    // GL calls go to this context on the calling thread from here on; call before a frame boundary
    // uploads anything.
    void MakeCurrent();
    // Backdrop, then the draw data (null draws the backdrop alone).
    void Render(ImDrawData* drawData);
    // RGBA8, rows top first.
    FrameImage Read() const;

private:
    Host* host_ = nullptr;
    ImGuiContext* gui_;
    int width_;
    int height_;
    std::vector<unsigned char> pixels_;
    OSMesaContext context_ = nullptr;
    GlTextureUploader uploader_;
};

}  // namespace sandbox::frames
