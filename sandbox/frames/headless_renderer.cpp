#include "sandbox/frames/headless_renderer.h"

#include <stdexcept>

#include <GL/gl.h>
#include <imgui_impl_opengl2.h>

#include "sandbox/frames/pitch_backdrop.h"

namespace sandbox::frames {
namespace {

// The backend keeps its state in the current GUI context; switch to ours for each call and back.
class GuiScope {
public:
    explicit GuiScope(ImGuiContext* gui) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(gui); }
    ~GuiScope() { ImGui::SetCurrentContext(previous_); }
    GuiScope(const GuiScope&) = delete;
    GuiScope& operator=(const GuiScope&) = delete;

private:
    ImGuiContext* previous_;
};

}  // namespace

HeadlessRenderer::HeadlessRenderer(ImGuiContext* gui, int width, int height) : gui_(gui), gl_(width, height) {
    if (gui_ == nullptr) throw std::runtime_error("headless renderer needs a GUI context");
    GuiScope scope(gui_);
    if (!ImGui_ImplOpenGL2_Init()) throw std::runtime_error("OpenGL2 renderer backend failed to start");
}

HeadlessRenderer::~HeadlessRenderer() {
    try {
        gl_.MakeCurrent();
    } catch (...) {
        // The backend's shutdown deletes no GL object of ours, so it is safe without the context.
    }
    GuiScope scope(gui_);
    ImGui_ImplOpenGL2_Shutdown();
}

void HeadlessRenderer::Render(ImDrawData* drawData) {
    gl_.MakeCurrent();
    DrawPitchBackdrop(gl_.Width(), gl_.Height());
    if (drawData != nullptr) {
        GuiScope scope(gui_);
        ImGui_ImplOpenGL2_RenderDrawData(drawData);
    }
    glFinish();
}

FrameImage HeadlessRenderer::Read() const {
    return FrameImage{gl_.Width(), gl_.Height(), gl_.Pixels()};
}

}  // namespace sandbox::frames
