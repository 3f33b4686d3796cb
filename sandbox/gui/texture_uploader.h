#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace sandbox {

// The render side's way of turning RGBA8 pixels into a texture handle the GUI library can draw.
// Called only on the render thread, at a frame boundary.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // Rows top to bottom, 4 bytes a pixel. Returns null when the texture could not be made.
    virtual void* Upload(const unsigned char* rgba, int width, int height, std::string_view label) = 0;
    virtual void Release(void* texture) = 0;
};

// For runs without a GL context: hands out distinct fake handles and remembers what each stands for,
// so a test can tell which image a draw command refers to.
class DrawListOnlyUploader final : public TextureUploader {
public:
    void* Upload(const unsigned char* rgba, int width, int height, std::string_view label) override;
    void Release(void* texture) override;

    // The label given at upload, or "" for a handle that is not (or no longer) live.
    std::string LabelOf(const void* texture) const;
    std::size_t LiveCount() const;

private:
    mutable std::mutex mutex_;
    std::uintptr_t next_ = 0x1000;
    std::map<std::uintptr_t, std::string> live_;
};

}  // namespace sandbox
