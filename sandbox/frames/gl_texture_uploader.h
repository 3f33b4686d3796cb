#pragma once

#include "sandbox/gui/texture_uploader.h"

namespace sandbox::frames {

// Makes GL textures in the context current on the calling (render) thread; the handle is the texture name.
class GlTextureUploader final : public TextureUploader {
public:
    void* Upload(const unsigned char* rgba, int width, int height, std::string_view label) override;
    void Release(void* texture) override;
};

}  // namespace sandbox::frames
