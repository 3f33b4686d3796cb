/*
 * Covers a change pop-up from its timing to its label. Elapsed time becomes a slide and a fade
 * factor, which give the text's x and its alpha byte; the first frame past the period's length
 * clears the session's changes; and the row's rule for good news picks the colour. The value texts
 * shown beside the pop-ups are checked last.
 */
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

#include "overlay/change_popups.h"
#include "overlay/overlay_layout.h"
#include "overlay/number_text.h"
#include "overlay/overlay_rows.h"

namespace {

using namespace veltrace::overlay;

// The pop-ups' colours as a draw list packs them, alpha left out.
constexpr ImU32 kGreen = 0x00FF00u;
// The bytes run alpha, blue, green, red from the top, so red is the lowest one.
constexpr ImU32 kRed = 0x0000FFu;

TEST(OverlayPopupTiming, SlidesDuringTheFirstSecondAndFadesDuringTheLast) {
    struct Case {
        double elapsed;
        ImU32 alpha;
        float x;
    };
    // Anchor x 600 and text size 17.5: the pop-up starts on the value's x and ends one text size right.
    const Case cases[] = {
        {0.0, 255, 530.0f},  {0.5, 255, 538.75f}, {1.0, 255, 547.5f}, {2.5, 255, 547.5f}, {4.0, 255, 547.5f},
        {4.25, 191, 547.5f}, {4.5, 127, 547.5f},  {4.75, 63, 547.5f}, {5.0, 0, 547.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const PopupFactors f = PopupFactorsAt(c.elapsed, 1.0f, 1.0f);
        EXPECT_LE(f.fade, 1.0f);
        EXPECT_LE(f.slide, 1.0f);
        EXPECT_EQ(AlphaByte(f.fade), c.alpha);
        EXPECT_EQ(PopupTextX(600.0f, 17.5f, f.slide), c.x);
    }
}

TEST(OverlayPopupTiming, PeriodEndsOnlyStrictlyAfterItsLength) {
    // At exactly five seconds the period still runs, although the fade has then reached zero.
    EXPECT_FALSE(PopupPeriodOver(4.999, 5));
    EXPECT_FALSE(PopupPeriodOver(5.0, 5));
    EXPECT_TRUE(PopupPeriodOver(5.000000001, 5));
    EXPECT_TRUE(PopupPeriodOver(60.0, 5));

    // Stamps are in nanoseconds, the later one first: 7 s - 2 s = 5 s.
    EXPECT_EQ(ElapsedSeconds(7'000'000'000, 2'000'000'000), 5.0);
    EXPECT_EQ(ElapsedSeconds(4'500'000'001, 1), 4.5);
    // Stamps from far-apart clocks wrap instead of overflowing (the sanitizer build checks this).
    EXPECT_TRUE(std::isfinite(ElapsedSeconds(std::numeric_limits<std::int64_t>::min(), 1)));
}

// A frame judges its own moment: the period runs up to its length and the first frame past it ends it.
TEST(OverlayPopupTiming, TheFirstFramePastThePeriodEndsItInItsMoment) {
    // The changes were first shown at 1 s, so the stamp of 6 s is exactly the default length of
    // five seconds, and one nanosecond more is past it.
    Session moment{3, 12, 7, 1012.4f, false, true, 1'000'000'000, {1, 1, 0, 12}};
    PopupStep step = TimePopups(moment, 6'000'000'000, PopupDurations{});
    EXPECT_FALSE(step.ended);
    EXPECT_EQ(step.factors.fade, 0.0f);
    EXPECT_TRUE(moment.showChanges);

    step = TimePopups(moment, 6'000'000'001, PopupDurations{});
    EXPECT_TRUE(step.ended);
    EXPECT_FALSE(moment.showChanges);
    EXPECT_EQ(moment.changes, (std::array<float, 4>{}));

    step = TimePopups(moment, 6'000'000'002, PopupDurations{});
    EXPECT_FALSE(step.ended) << "a period ends once";
    // With no period running the factor goes back to full instead of staying at zero.
    EXPECT_EQ(step.factors.fade, 1.0f);
}

// The end of a period lowers the flag and clears every slot, whatever they held; nothing else moves.
TEST(OverlayPopupTiming, TheEndOfAPeriodClearsEverySlotAndKeepsTheRest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const std::array<float, 4> slots : {std::array<float, 4>{1, 1, 0, 12}, std::array<float, 4>{-4, 0, 1, -9.6f},
                                             std::array<float, 4>{-0.0f, nan, 0, 0}, std::array<float, 4>{}}) {
        Session session{3, 12, 7, 1012.4f, true, true, 42, slots};
        EndPopupPeriod(session);
        EXPECT_FALSE(session.showChanges);
        // A NaN left in a slot would fail this too, since NaN equals nothing.
        EXPECT_EQ(session.changes, (std::array<float, 4>{0, 0, 0, 0}));
        // Negative zero equals zero, so the comparison above would miss a slot that kept its sign;
        // the third set starts with one.
        EXPECT_EQ(std::signbit(session.changes[0]), false);
        EXPECT_TRUE(session.gameEnded) << "a result counted meanwhile still waits for its report";
        EXPECT_EQ(session.wins, 12);
        EXPECT_EQ(session.changesShownAt, 42);
        EXPECT_EQ(session.currentMmr, 1012.4f);
    }
}

// The product with 255 is cut: 0.999 gives 254.7 and so 254. Negative and NaN factors must become
// 0 before the conversion, because converting a float outside the integer's range is undefined.
TEST(OverlayPopupTiming, AlphaByteStaysInsideTheByte) {
    EXPECT_EQ(AlphaByte(1.0f), 255u);
    EXPECT_EQ(AlphaByte(0.999f), 254u);
    EXPECT_EQ(AlphaByte(0.003f), 0u);
    EXPECT_EQ(AlphaByte(-0.5f), 0u);
    EXPECT_EQ(AlphaByte(std::nanf("")), 0u);
}

TEST(OverlayPopupLabel, TextAndColourPerRowAndSign) {
    struct Case {
        std::size_t row;
        float value;
        std::string_view text;
        ImU32 colour;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 1.0f, "+1", kGreen},    {1, 1.0f, "+1", kGreen}, {2, 1.0f, "+1", kRed},    {3, 12.4f, "+12", kGreen},
        {0, -4.0f, "-4", kRed},     {1, -1.0f, "-1", kRed},  {2, -1.0f, "-1", kGreen}, {3, -9.6f, "-10", kRed},
        {3, 2.5f, "+2", kGreen},    {3, -0.4f, "-0", kRed},  {1, 0.4f, "+0", kGreen},  {3, nan, "+nan", kGreen},
        {3, -nan, "+-nan", kGreen}, {2, nan, "+nan", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " value " << c.value);
        const auto label = PopupLabelFor(kOverlayRows[c.row].goodNews, c.value, 1.0f);
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(label->text.view(), c.text);
        EXPECT_EQ(label->colour, 0xFF000000u | c.colour);
    }
}

// The value decides, not its text: 0.4 shows "+0", while a true zero gives no label at all.
TEST(OverlayPopupLabel, ZeroOfEitherSignShowsNothingAndFadeGoesIntoTheTopByte) {
    EXPECT_FALSE(PopupLabelFor(GoodNews::Rise, 0.0f, 1.0f).has_value());
    EXPECT_FALSE(PopupLabelFor(GoodNews::Drop, -0.0f, 1.0f).has_value());
    // Half a second before the end the fade is 0.5, and 127 is 0x7F.
    EXPECT_EQ(PopupLabelFor(GoodNews::Rise, 1.0f, PopupFactorsAt(4.5, 1.0f, 1.0f).fade)->colour, 0x7F00FF00u);
}

TEST(OverlayValueTexts, IntegersInDecimalAndRatingToTheNearestEvenWhole) {
    EXPECT_EQ(IntegerText(0, "w").view(), "0w");
    EXPECT_EQ(IntegerText(3, "w").view(), "3w");
    EXPECT_EQ(IntegerText(12).view(), "12");
    EXPECT_EQ(IntegerText(-7).view(), "-7");
    EXPECT_EQ(IntegerText(std::numeric_limits<std::int32_t>::min(), "w").view(), "-2147483648w");
    EXPECT_EQ(WholeNumberText(0.0f).view(), "0");
    EXPECT_EQ(WholeNumberText(850.6f).view(), "851");
    // Both ties go to the even neighbour, one down and one up.
    EXPECT_EQ(WholeNumberText(850.5f).view(), "850");
    EXPECT_EQ(WholeNumberText(851.5f).view(), "852");
    // The widest float still fits the stack buffer whole.
    EXPECT_EQ(WholeNumberText(-std::numeric_limits<float>::max()).view().size(), 40u);
}

}  // namespace
