#include "overlay/short_text.h"

#include <algorithm>

#include <fmt/format.h>

namespace veltrace::overlay {
namespace {

template <typename... Args>
ShortText Format(fmt::format_string<Args...> format, Args&&... args) noexcept {
    ShortText text;
    // Too long a text is cut at the buffer's end rather than spilling; no number here comes near it.
    const auto written = fmt::format_to_n(text.chars.data(), text.chars.size(), format, std::forward<Args>(args)...);
    text.size = std::min(written.size, text.chars.size());
    return text;
}

}  // namespace

ShortText WholeNumberText(float value) noexcept { return Format("{:.0f}", value); }

ShortText ChangeText(float value) noexcept {
    return value < 0.0f ? Format("{:.0f}", value) : Format("+{:.0f}", value);
}

ShortText IntegerText(std::int32_t value, std::string_view suffix) noexcept {
    return Format("{}{}", value, suffix);
}

}  // namespace veltrace::overlay
