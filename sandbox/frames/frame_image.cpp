/*
 * Moves RGBA frames between memory and PNG files. WritePng checks the frame, encodes it into a
 * string and passes that to WriteFileAtomically, while ReadPng copies the decoder's pixels into a
 * frame. Both use four bytes a pixel and rows without padding, the layout At relies on.
 */
#include "sandbox/frames/frame_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "sandbox/console/file_replacement.h"

namespace sandbox::frames {

// Outside the frame the answer is 0, the same as a fully transparent black pixel.
std::uint32_t FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // Widened before multiplying, so a large frame does not overflow int. At width 10, pixel (3,
    // 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return static_cast<std::uint32_t>(rgba[at]) | static_cast<std::uint32_t>(rgba[at + 1]) << 8 |
           static_cast<std::uint32_t>(rgba[at + 2]) << 16 | static_cast<std::uint32_t>(rgba[at + 3]) << 24;
}

bool WritePng(const std::filesystem::path& file, const FrameImage& frame, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    // The encoder gets only a pointer and the sizes, so the buffer must hold exactly that many
    // bytes.
    if (frame.width < 1 || frame.height < 1 ||
        frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4) {
        return fail("frame has no pixels");
    }
    // Encoded in memory, so that a failing write can name the system's reason.
    std::string encoded;
    // The encoder may deliver its output in pieces, so each is appended. Without captures the
    // lambda converts to the C callback type.
    const auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &encoded, frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4) ==
        0) {
        return fail("the PNG encoder failed");
    }
    if (const auto reason = WriteFileAtomically(file, encoded)) {
        return fail(*reason);
    }
    return true;
}

FrameImage ReadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return {};
    }
    FrameImage image{width, height,
                     std::vector<unsigned char>(
                         pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    // The vector has its own copy by now, so the decoder's buffer can go.
    stbi_image_free(pixels);
    return image;
}

}  // namespace sandbox::frames
