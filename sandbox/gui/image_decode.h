#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sandbox {

// Images larger than this on a side are refused before decoding: a small file whose header claims
// 16000 x 16000 pixels would otherwise take gigabytes and many seconds.
inline constexpr int kLargestImageSide = 4096;
// Icon files are small; this only keeps a mistaken path from being read whole.
inline constexpr std::uintmax_t kLargestImageFileBytes = std::uintmax_t{64} * 1024 * 1024;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Decodes an image file's bytes to RGBA8, or answers the one console line saying why not (naming the
// label, and the size when it is too large).
std::variant<DecodedImage, std::string> DecodeImage(std::string_view bytes, const std::string& label);

}  // namespace sandbox
