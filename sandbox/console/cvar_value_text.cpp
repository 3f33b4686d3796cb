/*
 * Converts between console text and floats without regard to the locale, so the decimal point
 * stays a dot. ParseNumberText and IsNumberOutOfRange prepare the text alike, which lets the
 * second explain a refusal by the first.
 */
#include "sandbox/console/cvar_value_text.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace sandbox {

std::string_view TrimBlanks(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading plus, so "+5" loses it first. The whole text must be used up, which
// refuses "5x"; "inf" and "nan" do parse but fail the finite test.
std::optional<float> ParseNumberText(std::string_view text) noexcept {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool IsNumberOutOfRange(std::string_view text) noexcept {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1e99" is read to its end and is out of range; "1e99x" stops early and is simply no number.
    return !text.empty() && end == text.data() + text.size() && error == std::errc::result_out_of_range;
}

std::string FormatNumberText(float value) { return fmt::format("{}", value); }

}  // namespace sandbox
