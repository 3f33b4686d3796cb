/*
 * Joins the host's GUI context to an SDL window through Dear ImGui's two stock backends.
 * Construction starts the platform backend, then the renderer, then hands the host a texture
 * uploader; destruction undoes these in reverse. Work on the GUI context goes through a
 * GuiContextScope, except in NewPlatformFrame, whose caller has it current.
 */
#include "sandbox/frames/window_gui_backends.h"

#include <stdexcept>

#include <GL/gl.h>
#include <SDL.h>
#include <imgui_impl_opengl2.h>
#include <imgui_impl_sdl.h>

#include "sandbox/frames/pitch_backdrop.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/host.h"
#include "sandbox/gui/host_gui_assets.h"

namespace sandbox::frames {

WindowGuiBackends::WindowGuiBackends(Host& host, WindowGl& window) : host_(host), window_(window) {
    GuiContextScope current(host_.GuiContext());
    ImGuiIO& io = ImGui::GetIO();
    // Read before the SDL2 backend starts, because its start overwrites the key map with SDL's own
    // scancodes.
    hostEnterKey_ = io.KeyMap[ImGuiKey_Enter];
    if (!ImGui_ImplSDL2_InitForOpenGL(window_.Handle(), window_.Context())) {
        throw std::runtime_error("the SDL2 platform backend failed to start");
    }
    if (!ImGui_ImplOpenGL2_Init()) {
        // The destructor does not run when a constructor throws, so the backend already started is
        // shut down here.
        ImGui_ImplSDL2_Shutdown();
        throw std::runtime_error("the OpenGL2 renderer backend failed to start");
    }
    sdlEnterKey_ = io.KeyMap[ImGuiKey_Enter];
    host_.GuiAssets().UseUploader(&uploader_, *io.Fonts);
}

WindowGuiBackends::~WindowGuiBackends() {
    GuiContextScope current(host_.GuiContext());
    ImGuiIO& io = ImGui::GetIO();
    // The uploader is withdrawn first, while the renderer is still running.
    host_.GuiAssets().UseUploader(nullptr, *io.Fonts);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    io.KeyMap[ImGuiKey_Enter] = hostEnterKey_;
}

void WindowGuiBackends::ProcessEvent(const SDL_Event& event) {
    GuiContextScope current(host_.GuiContext());
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void WindowGuiBackends::NewPlatformFrame() { ImGui_ImplSDL2_NewFrame(); }

void WindowGuiBackends::Draw(ImDrawData* drawData) {
    DrawPitchBackdrop(window_.Width(), window_.Height());
    if (drawData != nullptr) {
        GuiContextScope current(host_.GuiContext());
        ImGui_ImplOpenGL2_RenderDrawData(drawData);
    }
}

void WindowGuiBackends::UseHostEnterKey(bool host) {
    GuiContextScope current(host_.GuiContext());
    ImGui::GetIO().KeyMap[ImGuiKey_Enter] = host ? hostEnterKey_ : sdlEnterKey_;
}

}  // namespace sandbox::frames
