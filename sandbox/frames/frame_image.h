#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sandbox::frames {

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
