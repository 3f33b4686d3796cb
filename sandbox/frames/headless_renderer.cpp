#include "sandbox/frames/headless_renderer.h"

#include <stdexcept>

#include <GL/gl.h>
#include <imgui_impl_opengl2.h>

#include "sandbox/frames/pitch_backdrop.h"
#include "sandbox/game/gui_context_scope.h"

namespace sandbox::frames {
// The backend keeps its state in the current GUI context, so each call below runs in ours.

HeadlessRenderer::HeadlessRenderer(ImGuiContext* gui, int width, int height) : gui_(gui), gl_(width, height) {
    if (gui_ == nullptr) throw std::runtime_error("headless renderer needs a GUI context");
    const GuiContextScope current(gui_);
    if (!ImGui_ImplOpenGL2_Init()) throw std::runtime_error("OpenGL2 renderer backend failed to start");
}

HeadlessRenderer::~HeadlessRenderer() {
    try {
        gl_.MakeCurrent();
    } catch (...) {
        // The backend's shutdown deletes no GL object of ours, so it is safe without the context.
    }
    const GuiContextScope current(gui_);
    ImGui_ImplOpenGL2_Shutdown();
}

void HeadlessRenderer::Render(ImDrawData* drawData) {
    gl_.MakeCurrent();
    DrawPitchBackdrop(gl_.Width(), gl_.Height());
    if (drawData != nullptr) {
        const GuiContextScope current(gui_);
        ImGui_ImplOpenGL2_RenderDrawData(drawData);
    }
    glFinish();
}

FrameImage HeadlessRenderer::Read() const {
    return FrameImage{gl_.Width(), gl_.Height(), gl_.Pixels()};
}

}  // namespace sandbox::frames
