#pragma once

#include <filesystem>
#include <string>

#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/headless_renderer.h"

namespace sandbox {
class Host;
}

namespace sandbox::frames {

// Renders a host's GUI frames off screen at the host's resolution as it was when this was made. While
// it lives, the host's images and fonts are GL textures of its context; afterwards they go back to
// draw-list-only handles. Use it from the host's render thread only.
class HostFrames {
public:
    // Throws std::runtime_error when no GL context can be made.
    explicit HostFrames(Host& host);
    ~HostFrames();
    HostFrames(const HostFrames&) = delete;
    HostFrames& operator=(const HostFrames&) = delete;

    // Runs one host GUI frame (frame boundary included) and renders it over the backdrop. An empty
    // image when the host skipped the frame.
    FrameImage RenderFrame();
    // RenderFrame, then a PNG.
    bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr);

private:
    Host& host_;
    HeadlessRenderer renderer_;
};

}  // namespace sandbox::frames
