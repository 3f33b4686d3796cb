/*
 * Holds the hand-built number texts against the general formatter as the reference. One list of
 * floats, made of edge cases, rounding ties and scattered bit patterns, runs through both the
 * plain and the signed text, and a short list of integers covers the decimal text with and without
 * a suffix.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "overlay/number_text.h"

namespace {

using veltrace::overlay::ChangeText;
using veltrace::overlay::IntegerText;
using veltrace::overlay::WholeNumberText;

// The texts are built without the general formatter; they must still say exactly what "{:.0f}" says.
std::vector<float> AwkwardFloats() {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> values{0.0f,
                              -0.0f,
                              0.5f,
                              -0.5f,
                              1.5f,
                              2.5f,
                              -2.5f,
                              0.49999997f,
                              0.50000006f,
                              8388607.5f,
                              8388608.0f,
                              16777217.0f,
                              1e15f,
                              9.99999e14f,
                              1e16f,
                              -1e15f,
                              std::numeric_limits<float>::max(),
                              -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(),
                              inf,
                              -inf,
                              nan,
                              -nan};
    // Every half from -3000.5 to 3000.5 and both of its float neighbours.
    for (int whole = -3000; whole <= 3000; ++whole) {
        // Exact at this size, so each value is a true tie, which the format rounds to the even
        // whole; its two neighbours must round to either side.
        const float half = static_cast<float>(whole) + 0.5f;
        values.push_back(half);
        values.push_back(std::nextafter(half, -inf));
        values.push_back(std::nextafter(half, inf));
    }
    // And a spread of bit patterns over the whole range.
    std::uint32_t bits = 0x12345678u;
    for (int i = 0; i < 50000; ++i) {
        // Unsigned arithmetic wraps by definition, and the fixed start gives the same values on
        // every run, so a failure can be repeated.
        bits = bits * 1664525u + 1013904223u;
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

TEST(OverlayShortText, WholeNumbersAndChangesSayWhatTheFormatSays) {
    for (const float value : AwkwardFloats()) {
        // The bits identify the value where a decimal print would not, as with NaNs or adjacent
        // floats.
        SCOPED_TRACE(testing::Message() << "bits of value: " << std::hex << [&] {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return bits;
        }());
        ASSERT_EQ(WholeNumberText(value).view(), fmt::format("{:.0f}", value));
        // The plus depends on the value being below zero, not on the text: -0.0f and a negative
        // NaN are not below zero and become "+-0" and "+-nan".
        const std::string change = value < 0.0f ? fmt::format("{:.0f}", value) : fmt::format("+{:.0f}", value);
        ASSERT_EQ(ChangeText(value).view(), change);
    }
}

TEST(OverlayShortText, IntegersSayWhatTheFormatSays) {
    // The minimum has no positive counterpart in 32 bits, so its digits cannot come from simply
    // negating it.
    for (const std::int32_t value : {0, 1, -1, 9, 10, 99, 100, 123456789, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(IntegerText(value).view(), fmt::format("{}", value));
        EXPECT_EQ(IntegerText(value, "w").view(), fmt::format("{}w", value));
    }
}

}  // namespace
