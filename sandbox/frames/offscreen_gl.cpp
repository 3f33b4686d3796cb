/*
 * Owns an OSMesa context together with the pixel buffer it draws into. MakeCurrent binds the two
 * and can be repeated whenever another context may have taken over the thread.
 */
#include "sandbox/frames/offscreen_gl.h"

#include <stdexcept>
#include <string>

#include <GL/osmesa.h>

#include "sandbox/frames/frame_image.h"
#include "sandbox/game/display_size.h"

namespace sandbox::frames {

OffscreenGl::OffscreenGl(int width, int height) : width_(width), height_(height) {
    if (!IsUsableDisplaySize(width, height))
        throw std::runtime_error("offscreen frame size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is not usable");
    // OSMesa is given this buffer's address, so the vector must keep its size while the context is
    // in use.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    if (context_ == nullptr) throw std::runtime_error("OSMesa could not create a context");
    MakeCurrent();
}

OffscreenGl::~OffscreenGl() { OSMesaDestroyContext(context_); }

void OffscreenGl::MakeCurrent() {
    if (!OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width_, height_))
        throw std::runtime_error("OSMesa could not make its context current");
    // Applies to the current context, so it has to follow the call above.
    OSMesaPixelStore(OSMESA_Y_UP, 0);
}

}  // namespace sandbox::frames
