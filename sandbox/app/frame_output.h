#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/game/draw_list_text.h"
#include "sandbox/game/host.h"

namespace sandbox::frames {
class HostFrames;
}

namespace sandbox::app {

// The GUI frames of a session. Frames stay draw data only until the first screenshot asks for pixels;
// from then on every frame is rendered off screen as well, so images and fonts keep one home.
class FrameOutput {
public:
    FrameOutput(Host& host, std::filesystem::path outFolder);
    ~FrameOutput();
    FrameOutput(const FrameOutput&) = delete;
    FrameOutput& operator=(const FrameOutput&) = delete;

    void Frame();
    // Writes the next frame as a PNG under the output folder; says on the host console what happened.
    void Screenshot(const std::string& fileName);
    // The texts drawn in the named window by the last frame.
    std::vector<DrawnText> WindowTexts(const std::string& windowName);

private:
    bool StartRendering();

    Host& host_;
    std::filesystem::path outFolder_;
    std::unique_ptr<frames::HostFrames> rendered_;
    bool renderingFailed_ = false;
};

}  // namespace sandbox::app
