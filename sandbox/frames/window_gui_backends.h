#pragma once

#include <imgui.h>

#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/gl_texture_uploader.h"
#include "sandbox/frames/window_gl.h"

union SDL_Event;

namespace sandbox {
class Host;
}

namespace sandbox::frames {

// Dear ImGui's SDL2 platform backend and OpenGL2 renderer bound to the host's GUI context, drawing
// the host's frames over the pitch backdrop into the window. While it lives, the host's images and
// fonts are textures of the window's GL context. Render thread only.
class WindowGuiBackends {
public:
    // Throws std::runtime_error when a backend will not start.
    WindowGuiBackends(Host& host, WindowGl& window);
    ~WindowGuiBackends();
    WindowGuiBackends(const WindowGuiBackends&) = delete;
    WindowGuiBackends& operator=(const WindowGuiBackends&) = delete;

    // Mouse, wheel, keys and typed text for the GUI.
    void ProcessEvent(const SDL_Event& event);
    // For the host's frame boundary (host context current): mouse state and timing from SDL.
    void NewPlatformFrame();
    // Backdrop, then the frame (null: backdrop alone), into the back buffer.
    void Draw(ImDrawData* drawData);
    // The keyboard map entry for Enter: SDL's own, or the host's index while the host types itself.
    void UseHostEnterKey(bool host);

private:
    Host& host_;
    WindowGl& window_;
    GlTextureUploader uploader_;
    int sdlEnterKey_ = 0;
    int hostEnterKey_ = 0;
};

}  // namespace sandbox::frames
