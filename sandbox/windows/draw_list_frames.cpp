// `play`'s frames on Windows: the host's GUI frame into Dear ImGui's draw lists, read back as texts.
// Pictures are Linux's alone; a picture event says so on the console and writes nothing.

#include <fmt/format.h>

#include "sandbox/play/play_frames.h"
#include "sandbox/play/window_texts.h"

namespace sandbox::app {

namespace {

class DrawListFrames final : public ScriptFrames {
public:
    DrawListFrames(Host& host, std::filesystem::path outFolder) : host_(host), outFolder_(std::move(outFolder)) {}

    void Frame() override { host_.RunGuiFrame(); }
    OutputProblem Screenshot(const std::string& fileName) override {
        Frame();
        return NoPicture("screenshot", fileName);
    }
    OutputProblem Timeline(const std::string& fileName, const std::vector<double>&) override {
        return NoPicture("timeline", fileName);
    }
    OutputProblem AnimatedPicture(const std::string& fileName, double, double, double) override {
        return NoPicture("animation", fileName);
    }
    std::vector<DrawnText> WindowTexts(const std::string& windowName) override {
        return LastFrameWindowTexts(host_, windowName);
    }

private:
    OutputProblem NoPicture(const char* event, const std::string& fileName) {
        host_.Log(fmt::format("{}: {} not drawn (the Windows build draws no pictures)", event,
                              (outFolder_ / fileName).string()));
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
