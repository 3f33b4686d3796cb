/*
 * Checks the arithmetic that turns a resolution text and a screen size into overlay positions. A
 * text is parsed into width and height, a screen size gives an anchor, and each row is placed from
 * that anchor, its own icon size and the text size. The tests share no state, and they compare
 * floats exactly, so even a harmless-looking reordering of the arithmetic can fail them.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "overlay/icons_and_font.h"
#include "overlay/resolution_text.h"
#include "overlay/overlay_layout.h"

namespace {

using veltrace::overlay::ParseResolutionText;
using veltrace::overlay::PlaceRow;
using veltrace::overlay::RowLayoutInput;

// An empty expected value means the text must be refused as a whole, with no half-read size.
struct ResolutionCase {
    std::string_view text;
    std::optional<std::pair<std::int32_t, std::int32_t>> expected;
};

// Each side may have leading white space and one sign, and whatever follows its digits is ignored.
// Without a lower-case x the single number serves as both width and height, so "800X600" stops at
// the capital X and gives 800 by 800. A side without digits or outside 32 bits refuses the whole
// text: "800xx600" fails because its height part begins with an x.
TEST(OverlayResolutionText, ParsesLikeSigned32BitDecimalsAroundTheFirstLowerCaseX) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    const ResolutionCase cases[] = {
        {"800x600", {{800, 600}}},
        {"  800 x 600", {{800, 600}}},
        {"\t1920x\n1080", {{1920, 1080}}},
        {"800", {{800, 800}}},
        {"800X600", {{800, 800}}},
        {"+800x-600", {{800, -600}}},
        {"1920x1080@60Hz", {{1920, 1080}}},
        {"0001280x0720", {{1280, 720}}},
        {"2147483647x-2147483648", {{kMax, kMin}}},
        {"-0x0", {{0, 0}}},
        {"", std::nullopt},
        {"x600", std::nullopt},
        {"800x", std::nullopt},
        {"800xx600", std::nullopt},
        {"abc", std::nullopt},
        {"  +x600", std::nullopt},
        {"+-800x600", std::nullopt},
        {"- 800x600", std::nullopt},
        {"2147483648x600", std::nullopt},
        {"800x-2147483649", std::nullopt},
        {"99999999999999999999999x1", std::nullopt},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseResolutionText(c.text);
        // This must be an ASSERT: it leaves the test on a mismatch, so the expected pair below is
        // not read when it is empty.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->width, c.expected->first);
            EXPECT_EQ(parsed->height, c.expected->second);
        }
    }
}

// The anchor lies at three quarters of the width and 85 percent of the height: 800 * 0.75 = 600
// and 600 * 0.85 = 510.
TEST(OverlayRowGeometry, ScreenOf800By600WithIconsOf200PixelsMatchesTheReferenceLayout) {
    const ImVec2 anchor = veltrace::overlay::AnchorFor(800.0f, 600.0f);
    EXPECT_EQ(anchor.x, 600.0f);
    EXPECT_EQ(anchor.y, 510.0f);

    // Icon scale 0.1 makes the icons 20 high, and a gap of 5 gives a step of 25. Two rows lie
    // above the anchor and two below, half a gap away: row 1 starts at 510 - 2.5 - 20 = 487.5 and
    // row 2 at 510 + 2.5 = 512.5.
    const RowLayoutInput in{anchor.x, anchor.y, 0.1f, 5.0f, 17.5f};
    const float tops[] = {462.5f, 487.5f, 512.5f, 537.5f};
    // Texts start left of the anchor by a multiple of the text size: 4.75 for row 0, 4 for rows 1
    // and 2, 6.25 for row 3. Row 1 gives 600 - 4 * 17.5 = 530.
    const float textX[] = {516.875f, 530.0f, 530.0f, 490.625f};
    // Texts are centred on their icon's height: (20 - 17.5) / 2 = 1.25 below the top.
    const float textY[] = {463.75f, 488.75f, 513.75f, 538.75f};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const auto placed = PlaceRow(row, in, 200.0f, 200.0f);
        EXPECT_EQ(placed.top, tops[row]);
        EXPECT_EQ(placed.iconMin.x, 600.0f);
        EXPECT_EQ(placed.iconMin.y, tops[row]);
        EXPECT_EQ(placed.iconMax.x, 620.0f);
        EXPECT_EQ(placed.iconMax.y, tops[row] + 20.0f);
        EXPECT_EQ(placed.text.x, textX[row]);
        EXPECT_EQ(placed.text.y, textY[row]);
    }
}

TEST(OverlayRowGeometry, EachRowFollowsItsOwnIconAndTextSizeZeroStartsTextsAtTheAnchor) {
    const RowLayoutInput in{600.0f, 510.0f, 0.1f, 5.0f, 0.0f};
    // A tall streak icon moves only the streak row up; the rows below the anchor ignore it.
    const auto streak = PlaceRow(0, in, 100.0f, 400.0f);
    // The row counts its own height twice, 510 - 7.5 - 2 * 40 = 422.5, as if the row between it
    // and the anchor were equally tall.
    EXPECT_EQ(streak.top, 422.5f);
    EXPECT_EQ(streak.iconMax.x, 610.0f);
    EXPECT_EQ(streak.iconMax.y, 462.5f);
    EXPECT_EQ(PlaceRow(2, in, 200.0f, 200.0f).top, 512.5f);
    const auto rating = PlaceRow(3, in, 200.0f, 50.0f);
    // Here too the row's own height stands in for its neighbour's: 510 + 7.5 + 5 = 522.5.
    EXPECT_EQ(rating.top, 522.5f);
    for (int row = 0; row < 4; ++row) {
        const auto placed = PlaceRow(row, in, 200.0f, 200.0f);
        EXPECT_EQ(placed.text.x, 600.0f) << row;
        EXPECT_EQ(placed.text.y, placed.top + 10.0f) << row;
    }
}

TEST(OverlayRowGeometry, StreakAndRatingTextsAreRoundedOnceFromDoublePrecision) {
    // Text sizes a dragged slider leaves behind, where single-precision arithmetic lands one step off.
    EXPECT_EQ(PlaceRow(0, {1440.0f, 918.0f, 0.1f, 5.0f, 7.79999733f}, 200.0f, 200.0f).text.x, 1402.95007f);
    EXPECT_EQ(PlaceRow(3, {1440.0f, 918.0f, 0.1f, 5.0f, 21.9000492f}, 200.0f, 200.0f).text.x, 1303.12463f);
}

TEST(OverlayRowGeometry, UnknownScreenFallsBackToTheDisplayButAReadSizeIsKept) {
    using veltrace::overlay::ChooseOverlayFrame;
    // The fallback replaces size and anchor together, so the anchor is worked out anew from the
    // display's 800 by 600.
    const auto unknown = ChooseOverlayFrame(ImVec2(0.0f, 0.0f), ImVec2(0.0f, 0.0f), ImVec2(800.0f, 600.0f));
    EXPECT_EQ(unknown.size.x, 800.0f);
    EXPECT_EQ(unknown.size.y, 600.0f);
    EXPECT_EQ(unknown.anchor.x, 600.0f);
    EXPECT_EQ(unknown.anchor.y, 510.0f);

    const auto read = ChooseOverlayFrame(ImVec2(1920.0f, 1080.0f), ImVec2(1440.0f, 918.0f), ImVec2(800.0f, 600.0f));
    EXPECT_EQ(read.size.x, 1920.0f);
    EXPECT_EQ(read.anchor.y, 918.0f);

    // Only a screen with no size at all is unknown; a parsed 0 width stays as it was read.
    const auto narrow = ChooseOverlayFrame(ImVec2(0.0f, 600.0f), ImVec2(0.0f, 510.0f), ImVec2(800.0f, 600.0f));
    EXPECT_EQ(narrow.size.x, 0.0f);
    EXPECT_EQ(narrow.anchor.y, 510.0f);
}

TEST(OverlayIconPaths, JoinDataFolderSubFolderAndFileWithOneSeparatorEach) {
    const std::filesystem::path expected = "/data/Veltrace/win-RL-icon.png";
    // The native strings are compared because path equality goes element by element and would
    // accept a doubled separator.
    EXPECT_EQ(veltrace::overlay::IconPath("/data", "win-RL-icon.png").native(), expected.native());
    EXPECT_EQ(veltrace::overlay::IconPath("/data/", "win-RL-icon.png").native(), expected.native());
}

}  // namespace
