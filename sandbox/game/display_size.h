#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// Frames and windows larger than this on a side are refused: a mistyped size would ask for gigabytes.
inline constexpr int kLargestDisplaySide = 8192;

constexpr bool IsUsableDisplaySize(int width, int height) noexcept {
    return width >= 1 && height >= 1 && width <= kLargestDisplaySide && height <= kLargestDisplaySide;
}

struct DisplaySize {
    int width = 0;
    int height = 0;
};

// The sandbox's one rule for a resolution text (options and video settings alike): "WIDTHxHEIGHT",
// two whole numbers with nothing else, each from 1 to kLargestDisplaySide.
std::optional<DisplaySize> ReadDisplaySize(std::string_view text) noexcept;

// What --resolution expects, for messages about a text ReadDisplaySize refused.
std::string DisplaySizeExpected();

}  // namespace sandbox
