/*
 * Turns RGBA pixels into GL textures and hands back the texture name itself as an opaque pointer,
 * so no table of live textures is kept. Both methods act on whatever context is current on the
 * calling thread. GL never generates the name 0, so a null result can only mean failure.
 */
#include "sandbox/frames/gl_texture_uploader.h"

#include <cstdint>

#include <GL/gl.h>

namespace sandbox::frames {

void* GlTextureUploader::Upload(const unsigned char* rgba, int width, int height, std::string_view) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (rgba == nullptr || width < 1 || height < 1 || width > largest || height > largest) {
        return nullptr;
    }

    // Clears errors left by earlier GL calls, so that the check after the upload reports only this
    // texture's own.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Row length 0 means rows follow each other at the image's width, whatever another caller had
    // set.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool failed = glGetError() != GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    if (failed) {
        glDeleteTextures(1, &texture);
        return nullptr;
    }
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture));
}

void GlTextureUploader::Release(void* texture) {
    const auto name = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(texture));
    glDeleteTextures(1, &name);
}

}  // namespace sandbox::frames
