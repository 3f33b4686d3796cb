/*
 * Checks the functions that decide when a menu window is sent an open or close command. A command
 * on its way is kept as one 64-bit word made from its sending time and the state it asks for, with
 * 0 for none. While that word counts, its state stands in for the window's real one, so the same
 * command is not sent again; a matching report or the end of the patience time stops it counting.
 */
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "tracking/window_sync.h"

namespace {

// In nanoseconds, as is the patience added to it below: five seconds on the test's own clock.
constexpr std::int64_t kSentAt = 5'000'000'000;

TEST(TrackingWindowSync, ACommandOnItsWayCountsUntilAnsweredOrPatienceRunsOut) {
    const std::uint64_t none = 0;
    const std::uint64_t opening = SentCommand(kSentAt, true);
    const std::int64_t soon = kSentAt + 1;
    // The first instant at which the command no longer counts: the limit itself is already too
    // late, so a row at this time expects a new command.
    const std::int64_t late = kSentAt + kMenuCommandPatienceNs;
    struct Case {
        const char* what;
        std::uint64_t inFlight;
        bool wanted;
        bool open;
        std::int64_t now;
        bool sends;
    };
    // In the row with the setting turned off, the window is still closed and closed is wanted, yet
    // a close must go out: the opening on its way would otherwise leave the window open.
    const Case cases[] = {
        {"window as wanted", none, true, true, soon, false},
        {"window differs", none, true, false, soon, true},
        {"closing differs too", none, false, true, soon, true},
        {"an opening on its way counts as open", opening, true, false, soon, false},
        {"until patience runs out", opening, true, false, late, true},
        {"a setting turned off meanwhile sends a close", opening, false, false, soon, true},
        {"an answered opening is the window's state", opening, true, true, soon, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::uint64_t> word = MenuCommandToSend(c.inFlight, c.wanted, c.open, c.now);
        ASSERT_EQ(word.has_value(), c.sends);
        if (word) {
            // The new word carries the current time, so a repeated command gets its full patience
            // again.
            EXPECT_EQ(*word, SentCommand(c.now, c.wanted));
            EXPECT_EQ(ExpectedOpen(*word, c.open, c.now), c.wanted) << "once sent, the command counts";
        }
    }
}

TEST(TrackingWindowSync, AReportAnswersOnlyTheCommandItMatchesAndNeverRestoresAnOlderWord) {
    const std::uint64_t opening = SentCommand(kSentAt, true);
    EXPECT_FALSE(AnsweredCommand(0, true).has_value());
    // A window still reported closed has not yet acted on the opening, so the command stays in
    // flight.
    EXPECT_FALSE(AnsweredCommand(opening, false).has_value());
    const std::optional<std::uint64_t> answered = AnsweredCommand(opening, true);
    ASSERT_TRUE(answered.has_value());
    // A copy of the action that saw no command (0) or this one must not find its word again.
    EXPECT_NE(*answered, 0u);
    EXPECT_NE(*answered, opening);
    EXPECT_FALSE(AnsweredCommand(*answered, true).has_value()) << "answered once";
    // Asked within the patience time and with the window closed, an unanswered opening would give
    // true here.
    EXPECT_FALSE(ExpectedOpen(*answered, false, kSentAt + 1)) << "an answered command no longer counts";
}

}  // namespace
