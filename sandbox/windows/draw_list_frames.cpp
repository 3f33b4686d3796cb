// `play`'s frames on Windows: the host's GUI frame into Dear ImGui's draw lists, read back as texts.
// Pictures are Linux's alone; a picture event says so on the console and writes nothing.

#include <fmt/format.h>

#include "sandbox/console/shown_path.h"
#include "sandbox/game/frame_moments.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/play/play_frames.h"
#include "sandbox/play/window_texts.h"

namespace sandbox::app {

namespace {

class DrawListFrames final : public ScriptFrames {
public:
    DrawListFrames(Host& host, std::filesystem::path outFolder) : host_(host), outFolder_(std::move(outFolder)) {}

    void Frame() override { host_.RunGuiFrame(); }
    [[nodiscard]] OutputProblem Screenshot(const std::string& fileName) override {
        Frame();
        return NoPicture("screenshot", fileName);
    }
    [[nodiscard]] OutputProblem Timeline(const std::string& fileName, const std::vector<double>& seconds) override {
        return AtMoments("timeline", fileName, seconds);
    }
    [[nodiscard]] OutputProblem AnimatedPicture(const std::string& fileName, double from, double to,
                                                double perSecond) override {
        return AtMoments("animation", fileName, clock::AnimationMoments(from, to, perSecond));
    }
    std::vector<DrawnText> WindowTexts(const std::string& windowName) override {
        return LastFrameWindowTexts(host_, windowName);
    }

private:
    // The frames at the moments, as Linux draws them, so the clock and the plug-in go where they go
    // there; and Linux's answers when there are none.
    [[nodiscard]] OutputProblem AtMoments(const char* event, const std::string& fileName,
                                          const std::vector<double>& seconds) {
        const auto file = ShownPath(outFolder_ / fileName);
        if (!clock::IsVirtual()) {
            return Failed(event, file, "it needs virtual time (leave out --real-time)");
        }
        int frames = 0;
        clock::AtMoments(seconds, [&](double) {
            Frame();
            ++frames;
        });
        if (frames == 0) {
            return Failed(event, file, "the host skipped every frame");
        }
        return NoPicture(event, fileName);
    }
    [[nodiscard]] OutputProblem Failed(const char* event, const std::string& file, const char* reason) {
        std::string problem = fmt::format("{}: cannot write {}: {}", event, file, reason);
        host_.Note(problem);
        return problem;
    }
    [[nodiscard]] OutputProblem NoPicture(const char* event, const std::string& fileName) {
        host_.Note(fmt::format("{}: {} not drawn (the Windows build draws no pictures)", event,
                               ShownPath(outFolder_ / fileName)));
        return std::nullopt;
    }

    Host& host_;
    std::filesystem::path outFolder_;
};

}  // namespace

std::unique_ptr<ScriptFrames> MakePlayFrames(Host& host, const std::filesystem::path& outFolder) {
    return std::make_unique<DrawListFrames>(host, outFolder);
}

}  // namespace sandbox::app
