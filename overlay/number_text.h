#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltrace::overlay {

// A number text built on the stack, so that a drawn frame allocates nothing.
struct ShortText {
    std::array<char, 48> chars{};
    std::size_t size = 0;

    const char* begin() const noexcept { return chars.data(); }
    const char* end() const noexcept { return chars.data() + size; }
    std::string_view view() const noexcept { return {chars.data(), size}; }
};

// Nearest whole number, exact halves to the even neighbour, no decimal point ("{:.0f}").
ShortText WholeNumberText(float value) noexcept;

// A change as the pop-ups show it: the whole number, with "+" in front unless it is negative.
ShortText ChangeText(float value) noexcept;

// Plain decimal, then the suffix ("3w").
ShortText IntegerText(std::int32_t value, std::string_view suffix = {}) noexcept;

}  // namespace veltrace::overlay
