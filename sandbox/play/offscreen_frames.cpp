/*
 * Gives a script its GUI frames and writes pictures of them as PNG and GIF files in the output
 * folder. The renderer is made when the first picture is asked for and then kept, so from that
 * point Frame() renders instead of just running the host's GUI frame. Each picture method makes
 * sure of the renderer, draws, and ends in Written, which notes the outcome on the console and
 * returns the problem, if there is one.
 */
#include "sandbox/play/offscreen_frames.h"

#include <exception>

#include <fmt/format.h>

#include "sandbox/frames/host_timeline.h"
#include "sandbox/frames/offscreen_renderer.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/play/play_frames.h"
#include "sandbox/play/window_texts.h"

namespace sandbox::app {

OffscreenFrames::OffscreenFrames(Host& host, std::filesystem::path outFolder)
    : host_(host), outFolder_(std::move(outFolder)) {}

// Defined here because the header only declares OffscreenRenderer, and unique_ptr needs the
// complete type to delete it.
OffscreenFrames::~OffscreenFrames() = default;

bool OffscreenFrames::StartRendering() {
    // A failed attempt is remembered, so later calls answer false at once without a second try or
    // a second note.
    if (rendered_ || renderingFailed_) {
        return rendered_ != nullptr;
    }
    try {
        rendered_ = std::make_unique<frames::OffscreenRenderer>(host_);
    } catch (const std::exception& error) {
        renderingFailed_ = true;
        host_.Note(fmt::format("screenshot: cannot draw off screen ({})", error.what()));
    }
    return rendered_ != nullptr;
}

void OffscreenFrames::Frame() {
    if (rendered_) {
        rendered_->RenderFrame();
        return;
    }
    host_.RunGuiFrame();
}

OutputProblem OffscreenFrames::Written(const char* event, const std::filesystem::path& file, bool ok,
                                       const std::string& error) {
    if (ok) {
        host_.Note(fmt::format("{}: wrote {}", event, file.string()));
        return std::nullopt;
    }
    std::string problem = fmt::format("{}: cannot write {}: {}", event, file.string(), error);
    host_.Note(problem);
    return problem;
}

OutputProblem OffscreenFrames::CannotRenderMoments(const char* event, const std::filesystem::path& file) {
    // Asked first, so a run on real time does not set up a renderer for a picture it cannot make.
    if (!clock::IsVirtual()) {
        return Written(event, file, false, "it needs virtual time (leave out --real-time)");
    }
    if (!StartRendering()) {
        return Written(event, file, false, "cannot draw off screen");
    }
    return std::nullopt;
}

OutputProblem OffscreenFrames::Screenshot(const std::string& fileName) {
    const auto file = outFolder_ / fileName;
    if (!StartRendering()) {
        // The script's frame still runs when there is no picture; rendered_ is null here, so this
        // is the host's plain GUI frame.
        Frame();
        return Written("screenshot", file, false, "cannot draw off screen");
    }
    std::string error;
    const bool ok = rendered_->Screenshot(file, &error);
    return Written("screenshot", file, ok, error);
}

OutputProblem OffscreenFrames::Timeline(const std::string& fileName, const std::vector<double>& seconds) {
    const auto file = outFolder_ / fileName;
    if (auto problem = CannotRenderMoments("timeline", file)) {
        return problem;
    }
    const frames::FrameImage strip = frames::RenderTimeline(*rendered_, seconds);
    // Preset for a strip of width 0: the && below then skips WritePng, which would otherwise give
    // the reason.
    std::string error = "the host skipped every frame";
    const bool ok = strip.width != 0 && frames::WritePng(file, strip, &error);
    return Written("timeline", file, ok, error);
}

OutputProblem OffscreenFrames::AnimatedPicture(const std::string& fileName, double from, double to, double perSecond) {
    const auto file = outFolder_ / fileName;
    if (auto problem = CannotRenderMoments("animation", file)) {
        return problem;
    }
    const frames::Animation animation = frames::RenderAnimation(*rendered_, from, to, perSecond);
    std::string error = "the host skipped every frame";
    const bool ok = !animation.frames.empty() && frames::WriteGif(file, animation, &error);
    return Written("animation", file, ok, error);
}

std::vector<DrawnText> OffscreenFrames::WindowTexts(const std::string& windowName) {
    return LastFrameWindowTexts(host_, windowName);
}

std::unique_ptr<ScriptFrames> MakePlayFrames(Host& host, const std::filesystem::path& outFolder) {
    return std::make_unique<OffscreenFrames>(host, outFolder);
}

}  // namespace sandbox::app
