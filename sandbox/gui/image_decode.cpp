/*
 * Turns an image file's bytes into RGBA8 pixels with stb_image, or into the one text line that
 * explains a refusal. The size in the header is checked before the costly full decode, then the
 * decoder's own size is checked again before any pixel is copied. Each failure leaves through the
 * string side of the variant, so a DecodedImage that comes back has pixels that match its width
 * and height.
 */
#include "sandbox/gui/image_decode.h"

#include <climits>

#include <fmt/format.h>
#include <stb_image.h>

namespace sandbox {

namespace {

// Frees the decoder's buffer on whichever return is taken; freeing null does nothing, so a failed
// decode needs no special case.
struct StbPixels {
    unsigned char* data = nullptr;
    ~StbPixels() { stbi_image_free(data); }
};

// stb_image keeps just its latest failure reason, so call this directly after the failing call.
std::string Unloadable(const std::string& label) {
    const char* reason = stbi_failure_reason();
    return fmt::format("Image \"{}\" could not be loaded: {}", label, reason != nullptr ? reason : "unknown error");
}

}  // namespace

std::variant<DecodedImage, std::string> DecodeImage(std::string_view bytes, const std::string& label) {
    // stb_image takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fmt::format("Image \"{}\" could not be loaded: the file is too large", label);
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    DecodedImage image;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &image.width, &image.height, &channels) == 0) {
        return Unloadable(label);
    }
    if (image.width < 1 || image.height < 1) {
        return fmt::format("Image \"{}\" could not be loaded: it is {} x {} pixels", label, image.width, image.height);
    }
    if (image.width > kLargestImageSide || image.height > kLargestImageSide) {
        return fmt::format("Image \"{}\" is {} x {} pixels, larger than the {} x {} the host takes; not loaded", label,
                           image.width, image.height, kLargestImageSide, kLargestImageSide);
    }
    StbPixels decoded;
    // STBI_rgb_alpha forces four channels out, while channels receives the file's own count. That
    // is why the size below multiplies by 4 and not by channels: at most 4096 x 4096 x 4 =
    // 67,108,864 bytes.
    decoded.data = stbi_load_from_memory(data, length, &image.width, &image.height, &channels, STBI_rgb_alpha);
    if (decoded.data == nullptr) {
        return Unloadable(label);
    }
    // The header read first and the decoder may disagree on a damaged file; the decoder's size counts.
    if (image.width < 1 || image.height < 1 || image.width > kLargestImageSide || image.height > kLargestImageSide) {
        return fmt::format("Image \"{}\" could not be loaded: it decodes to {} x {} pixels", label, image.width,
                           image.height);
    }
    const auto size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    image.rgba.assign(decoded.data, decoded.data + size);
    return image;
}

}  // namespace sandbox
