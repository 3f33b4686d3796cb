#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// The number a console value text holds (blanks around it allowed), or nothing.
std::optional<float> ParseNumberText(std::string_view text) noexcept;
// Whether a text ParseNumberText refuses is a number written right but too large (or small) for a float.
bool IsNumberOutOfRange(std::string_view text) noexcept;

// Shortest text that reads back as the same float ("17.5", "20", "0").
std::string FormatNumberText(float value);

std::string_view TrimBlanks(std::string_view text) noexcept;

}  // namespace sandbox
