/*
 * Runs the session's GUI frames, at first as draw data only and, once a picture has been asked
 * for, through an off-screen renderer. Screenshot and Timeline both pass through StartRendering,
 * which makes that renderer on first use and remembers a failure, and both report a written or
 * failed file through Written. Frame takes whichever of the two paths is set up, while WindowTexts
 * reads back the draw data ImGui holds from the latest frame.
 */
#include "sandbox/app/frame_output.h"

#include <exception>

#include <fmt/format.h>
#include <imgui.h>

#include "sandbox/frames/host_timeline.h"
#include "sandbox/frames/offscreen_renderer.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/virtual_clock.h"


namespace sandbox::app {

FrameOutput::FrameOutput(Host& host, std::filesystem::path outFolder)
    : host_(host), outFolder_(std::move(outFolder)) {}

FrameOutput::~FrameOutput() = default;

// The renderer is tried only once, whether that works or throws. After a failure, later calls
// answer false at once, so the console gets one line about it rather than one per picture.
bool FrameOutput::StartRendering() {
    if (rendered_ || renderingFailed_) {
        return rendered_ != nullptr;
    }
    try {
        rendered_ = std::make_unique<frames::OffscreenRenderer>(host_);
    } catch (const std::exception& error) {
        renderingFailed_ = true;
        host_.Log(fmt::format("screenshot: cannot draw off screen ({})", error.what()));
    }
    return rendered_ != nullptr;
}

void FrameOutput::Frame() {
    if (rendered_) {
        rendered_->RenderFrame();
        return;
    }
    host_.RunGuiFrame();
}

bool FrameOutput::Written(const char* event, const std::filesystem::path& file, bool ok, const std::string& error) {
    host_.Log(ok ? fmt::format("{}: wrote {}", event, file.string())
                 : fmt::format("{}: cannot write {}: {}", event, file.string(), error));
    return ok;
}

bool FrameOutput::Screenshot(const std::string& fileName) {
    // A screenshot stands for a frame, so one is still run when nothing can be drawn; the script's
    // later events then still come after it.
    if (!StartRendering()) {
        Frame();
        return false;
    }
    const auto file = outFolder_ / fileName;
    std::string error;
    const bool ok = rendered_->Screenshot(file, &error);
    return Written("screenshot", file, ok, error);
}

bool FrameOutput::Timeline(const std::string& fileName, const std::vector<double>& seconds) {
    // Checked before StartRendering, so a refused timeline does not switch the session over to
    // off-screen rendering.
    if (!clock::IsVirtual()) {
        host_.Log(fmt::format("timeline: cannot write {}: it needs virtual time (leave out --real-time)", fileName));
        return false;
    }
    if (!StartRendering()) {
        return false;
    }
    const auto file = outFolder_ / fileName;
    const frames::FrameImage strip = frames::RenderTimeline(*rendered_, seconds);
    // This text is set beforehand for an empty strip: with width 0 the && below stops before
    // WritePng, and this is the reason that gets logged.
    std::string error = "the host skipped every frame";
    const bool ok = strip.width != 0 && frames::WritePng(file, strip, &error);
    return Written("timeline", file, ok, error);
}

std::vector<DrawnText> FrameOutput::WindowTexts(const std::string& windowName) {
    GuiContextScope current(host_.GuiContext());
    std::vector<DrawnText> texts;
    // ImGui answers null here until a frame has been rendered. That case, and a window without a
    // draw list, both give an empty result rather than an error.
    const ImDrawData* frame = ImGui::GetDrawData();
    if (frame != nullptr) {
        if (const ImDrawList* list = FindWindowDrawList(*frame, windowName.c_str())) {
            texts = TextsInDrawList(*list, *ImGui::GetIO().Fonts);
        }
    }
    return texts;
}

}  // namespace sandbox::app
