/*
 * Parses a resolution text into two 32-bit numbers without allocating or throwing.
 * ParseResolutionText cuts the text at the first x and hands each part to ParseLeadingInt32, and
 * one unreadable part empties the whole result.
 */
#include "overlay/resolution_text.h"

#include <limits>

namespace veltrace::overlay {
namespace {

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::optional<std::int32_t> ParseLeadingInt32(std::string_view part) noexcept {
    std::size_t i = 0;
    while (i < part.size() && IsBlank(part[i])) {
        ++i;
    }
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) {
        negative = part[i] == '-';
        ++i;
    }
    // Catches an empty or blank part and a sign with nothing after it.
    if (i == part.size() || !IsDigit(part[i])) {
        return std::nullopt;
    }
    // Accumulate the magnitude in 64 bits and stop as soon as it cannot fit any more.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < part.size() && IsDigit(part[i]); ++i) {
        magnitude = magnitude * 10 + (part[i] - '0');
        // Checked after every digit, so the magnitude is at most 2147483648 before the next
        // multiplication and cannot overflow 64 bits.
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only +2147483648 is turned away here; -2147483648 passes, as it fits.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<ScreenResolution> ParseResolutionText(std::string_view text) noexcept {
    const std::size_t split = text.find('x');
    const std::string_view widthPart = split == std::string_view::npos ? text : text.substr(0, split);
    // For "1920 x 1080", the width stops at the blank before the x and the height skips the one
    // after it.
    const std::string_view heightPart = split == std::string_view::npos ? text : text.substr(split + 1);
    const std::optional<std::int32_t> width = ParseLeadingInt32(widthPart);
    if (!width) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> height = ParseLeadingInt32(heightPart);
    if (!height) {
        return std::nullopt;
    }
    return ScreenResolution{*width, *height};
}

}  // namespace veltrace::overlay
