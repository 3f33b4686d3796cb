/*
 * Opens an SDL window with an OpenGL context, shows what is drawn into it and can copy the back
 * buffer to an image. The constructor tells a missing display (NoDisplayError) from other failures
 * (runtime_error), and undoes its own SDL setup where it fails after SDL_Init succeeded. A frame
 * goes draw, optional ReadBackBuffer, then Present, because the back buffer's contents are
 * undefined after a swap.
 */
#include "sandbox/frames/window_gl.h"
#include "sandbox/game/display_size.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <GL/gl.h>
#include <SDL.h>

namespace sandbox::frames {
namespace {

// SDL falls back to drivers that show nothing; only take them when asked for by name.
bool ShowsNothing(const char* driver) {
    if (driver == nullptr) {
        return true;
    }
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) {
        return false;
    }
    // A driver that shows nothing passes only if the variable names exactly that one; asking for
    // "dummy" does not admit "offscreen".
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strcmp(asked, driver) != 0;
}

}  // namespace

WindowGl::WindowGl(const std::string& title, int width, int height) : width_(width), height_(height) {
    if (!IsUsableDisplaySize(width, height)) {
        throw std::runtime_error("window size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is not usable");
    }
    // Any one of the three variables is enough to go on; SDL then decides whether it can really
    // start.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        throw NoDisplayError("no display to open a window on (set DISPLAY, or run under xvfb-run)");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw NoDisplayError(std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        // The destructor does not run when the constructor throws, so SDL has to be shut down
        // here.
        SDL_Quit();
        throw NoDisplayError("no display to open a window on (set DISPLAY, or run under xvfb-run)");
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window_ != nullptr) {
        context_ = SDL_GL_CreateContext(window_);
    }
    if (context_ == nullptr) {
        // Copied before the clean-up, since later SDL calls can replace the error text.
        const std::string why = SDL_GetError();
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_Quit();
        throw std::runtime_error("cannot open an OpenGL window: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Asks for swaps in step with the display's refresh; the result is not checked, so a driver
    // that refuses still gets a window.
    SDL_GL_SetSwapInterval(1);
}

// Returns a warning text, or nothing when the window fits or the screen's free area cannot be
// learnt.
std::optional<std::string> WindowGl::DoesNotFit() const {
    SDL_Rect room{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &room) != 0 || room.w <= 0 || room.h <= 0) {
        return std::nullopt;
    }
    if (width_ <= room.w && height_ <= room.h) {
        return std::nullopt;
    }
    // The game's own 16:9 sizes, largest first.
    constexpr int kWidths[] = {1920, 1600, 1280, 1024, 854, 640};
    std::string fits;
    // The first size that fits is the largest. With 1440x860 free, 1920 and 1600 are too wide and
    // 1280x720 is suggested; if even 640x360 is too big, the message carries no suggestion.
    for (const int width : kWidths) {
        // Integer division rounds down: 854 gives 480.
        const int height = width * 9 / 16;
        if (width <= room.w && height <= room.h) {
            fits = "; --resolution " + std::to_string(width) + "x" + std::to_string(height) + " fits";
            break;
        }
    }
    return "The window (" + std::to_string(width_) + "x" + std::to_string(height_) +
           ") is larger than the screen it opened on (" + std::to_string(room.w) + "x" + std::to_string(room.h) +
           " free): part of it is off the screen" + fits;
}

WindowGl::~WindowGl() {
    // Taken down in reverse order of creation: context, window, then SDL.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

FrameImage WindowGl::ReadBackBuffer() const {
    FrameImage image{width_, height_, {}};
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<unsigned char> upsideDown(row * static_cast<std::size_t>(height_));
    glReadBuffer(GL_BACK);
    // Alignment 1 and row length 0 make GL write rows without padding, which is the layout the
    // buffer is sized for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    image.rgba.resize(upsideDown.size());
    // GL returns the bottom row first, while the image is stored top first. At height 720, row 0
    // is copied from row 719.
    for (int y = 0; y < height_; ++y) {
        const auto from =
            upsideDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height_ - 1 - y));
        std::copy(from, from + static_cast<std::ptrdiff_t>(row),
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    // What the window shows is opaque, whatever the blending left in a back buffer with alpha.
    for (std::size_t at = 3; at < image.rgba.size(); at += 4) {
        image.rgba[at] = 255;
    }
    return image;
}

void WindowGl::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace sandbox::frames
