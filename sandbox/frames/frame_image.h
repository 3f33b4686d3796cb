#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sandbox::frames {

// Frames and windows larger than this on a side are refused: a mistyped size would ask for gigabytes.
inline constexpr int kLargestFrameSide = 8192;

constexpr bool IsUsableFrameSize(int width, int height) noexcept {
    return width >= 1 && height >= 1 && width <= kLargestFrameSide && height <= kLargestFrameSide;
}

// A rendered frame: RGBA8, rows top first.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Packed like the GUI library's colours: red in the lowest byte, alpha in the top one.
    std::uint32_t At(int x, int y) const;
};

// Writes a PNG; false (with the reason in *error when given) when it cannot.
bool WritePng(const std::filesystem::path& file, const FrameImage& frame, std::string* error = nullptr);

// Reads a PNG as RGBA8; an empty image when the file is missing or not a PNG stb can decode.
FrameImage ReadPng(const std::filesystem::path& file);

}  // namespace sandbox::frames
