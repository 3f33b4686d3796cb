#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "sandbox/frames/frame_image.h"

struct SDL_Window;

namespace sandbox::frames {

// There is no display to open a window on (or SDL would only draw off screen).
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An SDL window of a fixed size with an OpenGL context current on the thread that made it.
class WindowGl {
public:
    // Throws NoDisplayError without a display, std::runtime_error for any other failure.
    WindowGl(const std::string& title, int width, int height);
    ~WindowGl();
    WindowGl(const WindowGl&) = delete;
    WindowGl& operator=(const WindowGl&) = delete;

    SDL_Window* Handle() const { return window_; }
    void* Context() const { return context_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Why the window does not fit the screen it opened on (its size, the screen's room, a size that
    // fits), or nothing when it fits or the screen cannot say.
    std::optional<std::string> DoesNotFit() const;

    // The back buffer as drawn so far, rows top first; call before Present.
    FrameImage ReadBackBuffer() const;
    void Present();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_;
    int height_;
};

}  // namespace sandbox::frames
