/*
 * Runs a table of texts through ReadDisplaySize, expecting either the exact width and height or an
 * empty result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sandbox/game/display_size.h"

namespace {

// One rule for --resolution of both commands and for the host's video settings.
TEST(DisplaySize, TakesTwoWholeNumbersInRangeAndNothingElse) {
    struct Case {
        const char* text;
        int width;  // 0: refused
        int height;
    };
    // The limits are tried from both sides: 1 and 8192 are taken, 0 and 8193 refused. Signs, a
    // leading blank, a capital X, a missing side and a third number are refused too. 99999999999
    // does not fit a 32-bit int, so it must be refused rather than wrap into range.
    const Case cases[] = {
        {"1920x1080", 1920, 1080},
        {"1x1", 1, 1},
        {"8192x8192", 8192, 8192},
        {"-5x-5", 0, 0},
        {"16385x10", 0, 0},
        {"8193x1", 0, 0},
        {"0x720", 0, 0},
        {"1280", 0, 0},
        {"1280X720", 0, 0},
        {" 1280x720", 0, 0},
        {"+1280x720", 0, 0},
        {"1280x720x2", 0, 0},
        {"x720", 0, 0},
        {"1280x", 0, 0},
        {"", 0, 0},
        {"99999999999x1", 0, 0},
    };
    for (const auto& c : cases) {
        const auto size = sandbox::ReadDisplaySize(c.text);
        if (c.width == 0) {
            EXPECT_FALSE(size.has_value()) << c.text;
        } else {
            // Fatal, because the next lines dereference the result.
            ASSERT_TRUE(size.has_value()) << c.text;
            EXPECT_EQ(size->width, c.width) << c.text;
            EXPECT_EQ(size->height, c.height) << c.text;
        }
    }
}

}  // namespace
