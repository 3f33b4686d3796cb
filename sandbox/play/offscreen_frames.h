#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/script/frames.h"
#include "sandbox/game/host.h"

namespace sandbox::frames {
class OffscreenRenderer;
}

namespace sandbox::app {

// The GUI frames of a `play` run. Frames stay draw data only until the first screenshot asks for pixels;
// from then on every frame is rendered off screen as well, so images and fonts keep one home.
class OffscreenFrames final : public ScriptFrames {
public:
    OffscreenFrames(Host& host, std::filesystem::path outFolder);
    ~OffscreenFrames() override;
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    void Frame() override;
    [[nodiscard]] OutputProblem Screenshot(const std::string& fileName) override;
    [[nodiscard]] OutputProblem Timeline(const std::string& fileName, const std::vector<double>& seconds) override;
    [[nodiscard]] OutputProblem AnimatedPicture(const std::string& fileName, double from, double to,
                                                double perSecond) override;
    std::vector<DrawnText> WindowTexts(const std::string& windowName) override;

private:
    bool StartRendering();
    // Why frames at moments of virtual time cannot be rendered now, said on the console, if so.
    [[nodiscard]] OutputProblem CannotRenderMoments(const char* event, const std::filesystem::path& file);
    [[nodiscard]] OutputProblem Written(const char* event, const std::filesystem::path& file, bool ok,
                                        const std::string& error);

    Host& host_;
    std::filesystem::path outFolder_;
    std::unique_ptr<frames::OffscreenRenderer> rendered_;
    bool renderingFailed_ = false;
};

}  // namespace sandbox::app
