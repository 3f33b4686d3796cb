/*
 * Tests ApplyRatingReport on plain Session values with a fixed time, without a host or plugin. A
 * row gives the fields before, an optional rating and the fields after. Two independent effects
 * are covered: a rating unequal to the stored one replaces it and puts the difference in slot 3,
 * and a pending result starts the pop-up period, with or without a rating.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "tracking/rating_updates.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Differs from the 5 used as an earlier start time in the rows, so a kept start and a new one can
// be told apart. It also needs more than 32 bits, so a narrowed time would not compare equal.
constexpr std::int64_t kNow = 9'000'000'000;

struct RatingFields {
    float currentMmr = 0.0f;
    float ratingSlot = 0.0f;
    // Marks a result waiting for its report, which clears this flag, sets showChanges and stores
    // the time.
    bool gameEnded = false;
    bool showChanges = false;
    std::int64_t changesShownAt = 0;
};

struct ReportCase {
    const char* name;
    RatingFields before;
    std::optional<float> rating;
    RatingFields after;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class TrackingRatingReport : public testing::TestWithParam<ReportCase> {};

TEST_P(TrackingRatingReport, UpdatesRatingAndStartsPendingPopups) {
    const ReportCase& c = GetParam();
    Session session;
    session.currentMmr = c.before.currentMmr;
    session.gameEnded = c.before.gameEnded;
    session.showChanges = c.before.showChanges;
    session.changesShownAt = c.before.changesShownAt;
    // Slots 0 to 2 carry a counted result, and the counters a tally; a rating report never touches them.
    session.changes = {1.0f, 1.0f, 0.0f, c.before.ratingSlot};
    session.winStreak = 2;
    session.wins = 3;
    session.losses = 1;

    ApplyRatingReport(c.rating, kNow, session);

    // NaN is unequal to itself, so a plain comparison would fail the NaN rows even when the
    // outcome is the expected one.
    EXPECT_THAT(session.currentMmr, testing::NanSensitiveFloatEq(c.after.currentMmr));
    EXPECT_THAT(session.changes,
                testing::ElementsAre(1.0f, 1.0f, 0.0f, testing::NanSensitiveFloatEq(c.after.ratingSlot)));
    EXPECT_EQ(session.gameEnded, c.after.gameEnded);
    EXPECT_EQ(session.showChanges, c.after.showChanges);
    EXPECT_EQ(session.changesShownAt, c.after.changesShownAt);
    EXPECT_EQ(session.winStreak, 2);
    EXPECT_EQ(session.wins, 3);
    EXPECT_EQ(session.losses, 1);
}

// Slot 3 is new minus old: 838.5 - 850 gives -11.5, and 870 - 862 gives 8, which replaces the
// earlier 12 and is not added to it. An equal rating leaves the slot as it was, 3 in the second
// row. In the last row 900 - NaN is NaN, while the stored rating becomes 900.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackingRatingReport,
    testing::Values(
        ReportCase{"NoRatingNothingPending", {850, 3, false, false, 5}, std::nullopt, {850, 3, false, false, 5}},
        ReportCase{"EqualRatingWritesNothing", {850, 3, false, false, 5}, 850.0f, {850, 3, false, false, 5}},
        ReportCase{"FirstReportGivesWholeRating", {0, 0, false, false, 0}, 850.0f, {850, 850, false, false, 0}},
        ReportCase{"DropWithoutPendingResultStaysUnshown",
                   {850, 0, false, false, 5},
                   838.5f,
                   {838.5f, -11.5f, false, false, 5}},
        ReportCase{"PendingResultStartsPeriodWithoutRating",
                   {850, 4, true, false, 5},
                   std::nullopt,
                   {850, 4, false, true, kNow}},
        ReportCase{
            "PendingResultStartsPeriodWithEqualRating", {850, 0, true, false, 5}, 850.0f, {850, 0, false, true, kNow}},
        ReportCase{"PendingResultWithNewRating", {850, 0, true, false, 5}, 862.0f, {862, 12, false, true, kNow}},
        ReportCase{"RunningPeriodRestartsForNewResult", {862, 12, true, true, 5}, 870.0f, {870, 8, false, true, kNow}},
        ReportCase{"SecondReportDoesNotRestartPeriod", {862, 12, false, true, 5}, 864.0f, {864, 2, false, true, 5}},
        ReportCase{"NaNRatingIsTaken", {850, 0, false, false, 0}, kNaN, {kNaN, kNaN, false, false, 0}},
        ReportCase{"NaNAgainIsUnequalToNaN", {kNaN, 0, false, false, 0}, kNaN, {kNaN, kNaN, false, false, 0}},
        ReportCase{
            "NumberAfterNaNLeavesNaNDifference", {kNaN, kNaN, false, false, 0}, 900.0f, {900, kNaN, false, false, 0}}),
    [](const testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.name); });

}  // namespace
