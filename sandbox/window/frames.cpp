/*
 * Serves a script's frame requests by handing closures to RenderRequests. The closures fill locals
 * of the calling method by reference, so those methods depend on Run not returning while its
 * closure is still working. Requests that need virtual time are refused at once, without reaching
 * the render thread.
 */
#include "sandbox/window/frames.h"

#include <fmt/format.h>
#include <imgui.h>

#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/window_gl.h"
#include "sandbox/frames/window_gui_backends.h"
#include "sandbox/game/gui_context_scope.h"

namespace sandbox::app {

WindowFrames::WindowFrames(Host& host, RenderRequests& requests, frames::WindowGl& window,
                           frames::WindowGuiBackends& backends, std::filesystem::path outFolder, bool wholeWindow)
    : host_(host),
      requests_(requests),
      window_(window),
      backends_(backends),
      outFolder_(std::move(outFolder)),
      wholeWindow_(wholeWindow) {}

// The work is empty because the wait for the render thread is all that is wanted.
void WindowFrames::Frame() {
    requests_.Run([] {});
}

OutputProblem WindowFrames::Screenshot(const std::string& fileName) {
    const auto file = outFolder_ / fileName;
    frames::FrameImage image;
    // This text stands when Run returns false, since WritePng is then not called; when WritePng
    // itself fails, it has the same string to put its own reason in.
    std::string error = "the window is closed";
    const auto read = [&] {
        if (wholeWindow_) {
            image = window_.ReadBackBuffer();
            return;
        }
        // The game's view, as play renders it, drawn over the frame about to be shown, read, and the
        // whole frame drawn back before it is shown.
        backends_.Draw(host_.LastGameFrame());
        image = window_.ReadBackBuffer();
        // GetDrawData reads the current context, so the host's must be made current before its
        // whole frame can be fetched and redrawn.
        GuiContextScope current(host_.GuiContext());
        backends_.Draw(ImGui::GetDrawData());
    };
    // The picture is encoded and written after Run returns, on the calling thread, so the render
    // thread is held only for drawing and reading.
    if (requests_.Run(read) && frames::WritePng(file, image, &error)) {
        host_.Note(fmt::format("screenshot: wrote {}", file.string()));
        return std::nullopt;
    }
    std::string problem = fmt::format("screenshot: cannot write {}: {}", file.string(), error);
    host_.Note(problem);
    return problem;
}

// Scripts with these are refused when read, and so are console lines.
OutputProblem WindowFrames::Timeline(const std::string& fileName, const std::vector<double>&) {
    return NeedsVirtualTime("timeline", fileName);
}

OutputProblem WindowFrames::AnimatedPicture(const std::string& fileName, double, double, double) {
    return NeedsVirtualTime("animation", fileName);
}

OutputProblem WindowFrames::NeedsVirtualTime(const char* event, const std::string& fileName) {
    std::string problem = fmt::format(
        "{}: cannot write {}: it needs virtual time; the window runs on real time (use play)", event, fileName);
    host_.Note(problem);
    return problem;
}

// The result is empty when the request is not run, when no frame has been drawn yet, or when the
// frame has no window of that name.
std::vector<DrawnText> WindowFrames::WindowTexts(const std::string& windowName) {
    std::vector<DrawnText> texts;
    requests_.Run([&] {
        GuiContextScope current(host_.GuiContext());
        const ImDrawData* frame = ImGui::GetDrawData();
        const ImDrawList* list = frame != nullptr ? FindWindowDrawList(*frame, windowName.c_str()) : nullptr;
        if (list != nullptr) {
            texts = TextsInDrawList(*list, *ImGui::GetIO().Fonts);
        }
    });
    return texts;
}

void WindowFrames::RunBetweenFrames(const std::function<void()>& work) { requests_.Run(work); }

void WindowFrames::RunHostInput(const std::function<void()>& work) {
    requests_.Run([&] {
        backends_.UseHostEnterKey(true);
        // The destructor switches the host's Enter key off again even if the work throws.
        struct Restore {
            frames::WindowGuiBackends& backends;
            ~Restore() { backends.UseHostEnterKey(false); }
        } restore{backends_};
        work();
    });
}

}  // namespace sandbox::app
