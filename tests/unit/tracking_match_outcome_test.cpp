/*
 * Checks how one finished match changes a Session, and which ticker text counts as a match result.
 * A table row holds a Tally before, an outcome and a Tally after; the parameterised test turns the
 * first into a Session, runs ApplyMatchOutcome on it and reads it back as a Tally to compare. The
 * gameEnded flag links results: a counted one sets it, and while it is set a further result is
 * turned away.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <ostream>
#include <cstdint>
#include <string>
#include <string_view>

#include "tracking/match_results.h"

namespace {

struct Tally {
    std::int32_t winStreak = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    // Slot 0 holds the streak change, slot 1 the win, slot 2 the loss and slot 3 the rating
    // change. A win writes 0 and 1, a loss writes 0 and 2.
    std::array<float, 4> changes{0.0f, 0.0f, 0.0f, 0.0f};
    bool gameEnded = false;

    Session AsSession() const {
        Session session;
        session.winStreak = winStreak;
        session.wins = wins;
        session.losses = losses;
        session.changes = changes;
        session.gameEnded = gameEnded;
        return session;
    }
    static Tally Of(const Session& session) {
        return {session.winStreak, session.wins, session.losses, session.changes, session.gameEnded};
    }
};

struct OutcomeCase {
    const char* name;
    Tally before;
    MatchOutcome outcome;
    // Expected return value. It is false in the rows where gameEnded is already set, and there the
    // tally after equals the one before.
    bool counted;
    Tally after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OutcomeCase.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class TrackingMatchOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(TrackingMatchOutcome, UpdatesCountersSlotsAndFlag) {
    const OutcomeCase& c = GetParam();
    Session session = c.before.AsSession();
    // Tally carries no rating, so this one is set by hand and compared separately.
    session.currentMmr = 1234.0f;

    EXPECT_EQ(ApplyMatchOutcome(c.outcome, session), c.counted);

    const Tally tally = Tally::Of(session);
    EXPECT_EQ(session.currentMmr, 1234.0f) << "a result leaves the rating alone";
    EXPECT_EQ(tally.winStreak, c.after.winStreak);
    EXPECT_EQ(tally.wins, c.after.wins);
    EXPECT_EQ(tally.losses, c.after.losses);
    EXPECT_EQ(tally.gameEnded, c.after.gameEnded);
    // A loss after four wins puts -4 in slot 0, but negating a float streak of 0 would give -0,
    // which == takes as equal to 0.
    for (std::size_t slot = 0; slot < 4; ++slot) {
        // Bitwise, so a -0 where +0 belongs shows up.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(tally.changes[slot]),
                  std::bit_cast<std::uint32_t>(c.after.changes[slot]))
            << "slot " << slot << ": " << tally.changes[slot] << " vs " << c.after.changes[slot];
    }
}

// Slot 3 (the rating) and the slot a result does not write keep whatever they hold.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackingMatchOutcome,
    testing::Values(
        OutcomeCase{"FirstWin", {0, 0, 0, {0, 0, 0, 0}, false}, MatchOutcome::Win, true, {1, 1, 0, {1, 1, 0, 0}, true}},
        OutcomeCase{"WinKeepsLossSlotAndRating",
                    {2, 5, 3, {0.5f, 0.5f, 7, 12}, false},
                    MatchOutcome::Win,
                    true,
                    {3, 6, 3, {1, 1, 7, 12}, true}},
        OutcomeCase{"LossWithoutStreakShowsPlusZero",
                    {0, 2, 1, {0, 0, 0, 0}, false},
                    MatchOutcome::Loss,
                    true,
                    {0, 2, 2, {0, 0, 1, 0}, true}},
        OutcomeCase{"LossAfterFourWins",
                    {4, 4, 0, {1, 1, 0, 9}, false},
                    MatchOutcome::Loss,
                    true,
                    {0, 4, 1, {-4, 1, 1, 9}, true}},
        OutcomeCase{"PendingResultBlocksWin",
                    {1, 1, 0, {1, 1, 0, 0}, true},
                    MatchOutcome::Win,
                    false,
                    {1, 1, 0, {1, 1, 0, 0}, true}},
        OutcomeCase{"PendingResultBlocksLoss",
                    {3, 3, 0, {1, 1, 0, 0}, true},
                    MatchOutcome::Loss,
                    false,
                    {3, 3, 0, {1, 1, 0, 0}, true}}),
    [](const testing::TestParamInfo<OutcomeCase>& param) { return std::string(param.param.name); });

TEST(TrackingMatchResultEvent, OnlyExactWinCounts) {
    using namespace std::string_view_literals;
    EXPECT_TRUE(IsMatchResultEvent("Win"));
    // The sv suffix keeps the full length, so the entry with a trailing NUL has four characters;
    // as a plain C string it would end at the NUL and match.
    for (std::string_view other : {"win"sv, "WIN"sv, "Win "sv, " Win"sv, "Wi"sv, "Wins"sv, ""sv, "Win\0"sv, "Goal"sv}) {
        EXPECT_FALSE(IsMatchResultEvent(other)) << '"' << other << '"';
    }
}

}  // namespace
