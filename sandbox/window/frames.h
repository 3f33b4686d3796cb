#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sandbox/script/frames.h"
#include "sandbox/window/render_requests.h"
#include "sandbox/game/host.h"

namespace sandbox::frames {
class WindowGl;
class WindowGuiBackends;
}  // namespace sandbox::frames

namespace sandbox::app {

// The window's frames as the script sees them. Called from the game thread; every request is done by
// the render thread between drawing a frame and showing it, while the caller waits.
class WindowFrames final : public ScriptFrames {
public:
    // wholeWindow: screenshots take the window as shown, the host's panels included, rather than the
    // game's view.
    WindowFrames(Host& host, RenderRequests& requests, frames::WindowGl& window, frames::WindowGuiBackends& backends,
                 std::filesystem::path outFolder, bool wholeWindow = false);

    void Frame() override;
    [[nodiscard]] OutputProblem Screenshot(const std::string& fileName) override;
    [[nodiscard]] OutputProblem Timeline(const std::string& fileName, const std::vector<double>& seconds) override;
    [[nodiscard]] OutputProblem AnimatedPicture(const std::string& fileName, double from, double to,
                                                double perSecond) override;
    std::vector<DrawnText> WindowTexts(const std::string& windowName) override;
    // Runs work that drives the host's GUI frames itself (the settings page's scripted clicks and
    // typing) on the render thread, with the host's own Enter key in force.
    void RunHostInput(const std::function<void()>& work);
    // Runs work on the render thread between two frames, while no game event runs (the caller waits).
    void RunBetweenFrames(const std::function<void()>& work);

private:
    [[nodiscard]] OutputProblem NeedsVirtualTime(const char* event, const std::string& fileName);

    Host& host_;
    RenderRequests& requests_;
    frames::WindowGl& window_;
    frames::WindowGuiBackends& backends_;
    std::filesystem::path outFolder_;
    bool wholeWindow_;
};

}  // namespace sandbox::app
