// Hand-written rather than fmt's compiled "{:.0f}" (FMT_COMPILE into the same buffer): compiling the
// format only saves its parse, and fmt 9 still takes its general floating-point path, 1,016
// instructions a text against 109 here. A frame draws up to five such texts; with the compiled format
// DrawFrame cost 9,201 instructions instead of 8,668 with four rows, and 14,194 instead of 11,536 with
// the pop-ups (bench/number_text_bench.cpp, docs/performance.md).
#include "overlay/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace veltrace::overlay {
namespace {

// Below this every float's whole number fits a 64-bit integer; above it (and for NaN and the
// infinities) the general formatter takes over.
constexpr double kDirectLimit = 1e15;

template <typename... Args>
ShortText Format(fmt::format_string<Args...> format, Args&&... args) noexcept {
    ShortText text;
    // fmt reports a bad format or argument by throwing; the formats here are checked when compiled, so
    // none does, but a throw must not end the game through noexcept: the text stays empty instead.
    try {
        // Too long a text is cut at the buffer's end rather than spilling; no number here comes near it.
        const auto written =
            fmt::format_to_n(text.chars.data(), text.chars.size(), format, std::forward<Args>(args)...);
        text.size = std::min(written.size, text.chars.size());
    } catch (...) {
        text.size = 0;
    }
    return text;
}

void Append(ShortText& text, std::string_view part) noexcept {
    const std::size_t length = std::min(part.size(), text.chars.size() - text.size);
    if (length == 0) {
        return;  // an empty view may hold no address at all, which memcpy must not be given
    }
    std::memcpy(text.chars.data() + text.size, part.data(), length);
    text.size += length;
}

void AppendInteger(ShortText& text, long long value) noexcept {
    char* const end = text.chars.data() + text.chars.size();
    const auto written = std::to_chars(text.chars.data() + text.size, end, value);
    if (written.ec == std::errc{}) {
        text.size = static_cast<std::size_t>(written.ptr - text.chars.data());
    }
}

// "{:.0f}" for the values a session shows, every frame, without parsing a format: the float's exact
// value rounded to the nearest whole number, an exact half to the even one, and the sign kept even
// on a zero. Exact arithmetic, so the processor's rounding mode does not matter.
bool AppendWholeNumber(ShortText& text, float value) noexcept {
    const double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude < kDirectLimit)) {
        return false;
    }
    auto whole = static_cast<long long>(magnitude);
    const double fraction = magnitude - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) {
        ++whole;
    }
    if (std::signbit(value)) {
        Append(text, "-");
    }
    AppendInteger(text, whole);
    return true;
}

}  // namespace

ShortText WholeNumberText(float value) noexcept {
    ShortText text;
    if (AppendWholeNumber(text, value)) {
        return text;
    }
    return Format("{:.0f}", value);
}

ShortText ChangeText(float value) noexcept {
    if (value < 0.0f) {
        return WholeNumberText(value);
    }
    ShortText text;
    Append(text, "+");
    if (AppendWholeNumber(text, value)) {
        return text;
    }
    return Format("+{:.0f}", value);
}

ShortText IntegerText(std::int32_t value, std::string_view suffix) noexcept {
    ShortText text;
    AppendInteger(text, value);
    Append(text, suffix);
    return text;
}

}  // namespace veltrace::overlay
