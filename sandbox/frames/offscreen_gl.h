#pragma once

#include <vector>

using OSMesaContext = struct osmesa_context*;

namespace sandbox::frames {

// A software OpenGL context drawing into memory; rows are stored top first.
class OffscreenGl {
public:
    // Throws std::runtime_error when the context cannot be made.
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // GL calls go to this context on the calling thread from here on.
    void MakeCurrent();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA8, valid after glFinish.
    const std::vector<unsigned char>& Pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<unsigned char> pixels_;
    OSMesaContext context_ = nullptr;
};

}  // namespace sandbox::frames
