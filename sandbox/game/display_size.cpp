/*
 * Splits a resolution text at its first x and accepts it only when both halves are whole numbers
 * within the usable range.
 */
#include "sandbox/game/display_size.h"

#include <charconv>

#include <fmt/format.h>

namespace sandbox {

namespace {

std::optional<int> Side(std::string_view text) noexcept {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success on a leading number, so the end is checked too: in "1280x720x2"
    // the height part "720x2" stops at the second x and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<DisplaySize> ReadDisplaySize(std::string_view text) noexcept {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = Side(text.substr(0, x));
    const auto height = Side(text.substr(x + 1));
    if (!width || !height || !IsUsableDisplaySize(*width, *height)) {
        return std::nullopt;
    }
    return DisplaySize{*width, *height};
}

std::string DisplaySizeExpected() {
    return fmt::format("WIDTHxHEIGHT, each a whole number from 1 to {} (e.g. 1280x720)", kLargestDisplaySide);
}

}  // namespace sandbox
