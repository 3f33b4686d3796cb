/*
 * Sends stat-ticker messages through the sandbox host's hooks and checks what each does to the
 * session's wins, losses, streak and change slots. A message either goes in by event name through
 * the sandbox, or as raw words through the fixture's own helper when its player or event must be
 * empty. The outcome is read back from the plugin's session and from the console log. A counted
 * result sets gameEnded, which holds back further counting until a rating report clears it, so a
 * test that wants a second result must clear the flag or send a report first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/sandbox_fixture.h"

namespace {

using veltrace::test::SandboxFixture;
using veltrace::test::Who;

class TrackingStatTicker : public SandboxFixture {
protected:
    struct Counts {
        std::int32_t winStreak, wins, losses;
        bool gameEnded;
    };
    // Each field comes from its own Read, so the four belong to one moment only while nothing
    // updates the session in between.
    Counts Now() {
        return {plugin().session.Read().winStreak, plugin().session.Read().wins, plugin().session.Read().losses,
                plugin().session.Read().gameEnded};
    }

    // A message as the game hands it over: word 0 the ticker's player, word 2 the stat event, either
    // of them possibly 0.
    void Message(Who player, bool withEvent) {
        // Zeroed first, so the words not set below reach the hook as 0.
        std::uint64_t words[sandbox::Host::kStatTickerWords] = {};
        words[0] = sandbox().Pri(player);
        words[2] = withEvent ? host().StatEvent("Win") : 0;
        host().CallHooks(sandbox::Host::kStatTickerFunction, host().CurrentGame(), words);
    }
};

// A message with an empty player or event counts nothing and asks the host nothing of it (the
// real host would crash reading an empty wrapper; the sandbox fails the test if it is asked).
TEST_F(TrackingStatTicker, TickerPlayerDecidesWinOrLoss) {
    enum class Result { Win, Loss, Nothing };
    struct Case {
        Who ticker;
        bool withEvent;
        Result result;
    };
    // A mate's event counts as a win just as one's own does. With no streak at the start, the rows
    // take it to 1, then 2, then back to 0 on the opponent's win; the last three rows leave it
    // there.
    for (const Case c : {Case{Who::Self, true, Result::Win}, Case{Who::Mate, true, Result::Win},
                         Case{Who::Opponent, true, Result::Loss}, Case{Who::None, true, Result::Nothing},
                         Case{Who::Mate, false, Result::Nothing}, Case{Who::None, false, Result::Nothing}}) {
        SCOPED_TRACE(::testing::Message()
                     << "ticker " << static_cast<int>(c.ticker) << (c.withEvent ? "" : ", no event"));
        // The row before may have left its result pending, which would block this one. Starting
        // from false also lets the flag show whether this message was counted.
        veltrace::test::ChangeSession(plugin(), [](Session& next) { next.gameEnded = false; });
        sandbox().ClearConsoleLog();
        const Counts before = Now();

        Message(c.ticker, c.withEvent);

        EXPECT_EQ(plugin().session.Read().gameEnded, c.result != Result::Nothing);
        EXPECT_EQ(plugin().session.Read().wins, before.wins + (c.result == Result::Win ? 1 : 0));
        EXPECT_EQ(plugin().session.Read().losses, before.losses + (c.result == Result::Loss ? 1 : 0));
        // A loss is expected to end a winning streak at 0, not to take one off it: 2 becomes 0
        // here.
        EXPECT_EQ(plugin().session.Read().winStreak, c.result == Result::Nothing ? before.winStreak
                                                     : c.result == Result::Win   ? before.winStreak + 1
                                                                                 : 0);
        EXPECT_TRUE(sandbox().ConsoleLog().empty());
    }
}

TEST_F(TrackingStatTicker, PendingResultBlocksFurtherWinsUntilRatingReport) {
    sandbox().JoinOnlineGame();
    // Only the first of these three counts. It sets gameEnded, so the opponent's win and then
    // one's own find a result pending and are dropped.
    sandbox().Ticker(Who::Mate, "Win");
    sandbox().Ticker(Who::Opponent, "Win");
    sandbox().Ticker(Who::Self, "Win");
    EXPECT_EQ(plugin().session.Read().wins, 1);
    EXPECT_EQ(plugin().session.Read().losses, 0);
    // Slots 0 and 1 hold the streak's and the wins' change from the one counted result; the
    // dropped loss left slot 2 at 0.
    EXPECT_EQ(plugin().session.Read().changes, (std::array<float, 4>{1, 1, 0, 0}));

    // Without a rating report the next match is not counted either.
    sandbox().LeaveGame();
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Opponent, "Win");
    EXPECT_EQ(plugin().session.Read().losses, 0);

    sandbox().RatingReport(1000.0f);
    EXPECT_FALSE(plugin().session.Read().gameEnded);
    sandbox().Ticker(Who::Opponent, "Win");
    EXPECT_EQ(plugin().session.Read().losses, 1);
    EXPECT_EQ(plugin().session.Read().winStreak, 0);
    // The streak's slot holds a difference, not the streak itself: from 1 to 0 gives -1.
    EXPECT_EQ(plugin().session.Read().changes[0], -1.0f);
    EXPECT_EQ(plugin().session.Read().changes[2], 1.0f);
}

TEST_F(TrackingStatTicker, OnlyTheExactWinEventCounts) {
    sandbox().ClearConsoleLog();
    // Near misses in letter case, a trailing space and a cut-off end, then other names: the
    // comparison must be on the whole string.
    for (const char* name : {"win", "Win ", "Wi", "WIN", "Goal", ""}) {
        sandbox().Ticker(Who::Self, name);
    }
    EXPECT_EQ(plugin().session.Read().wins, 0);
    EXPECT_EQ(plugin().session.Read().losses, 0);
    EXPECT_FALSE(plugin().session.Read().gameEnded);
    EXPECT_TRUE(sandbox().ConsoleLog().empty()) << "other events are ignored silently";
}

TEST_F(TrackingStatTicker, MissingLocalPlayerLogsOneLinePerMessageAndCountsNothing) {
    sandbox().ClearConsoleLog();
    sandbox().RemoveController();
    // Even an event that would never count logs the line, since the local player is looked up
    // before the event is judged.
    sandbox().Ticker(Who::Mate, "Goal");
    sandbox().Ticker(Who::Mate, "Win");
    // The local player is asked for first, whatever the message names.
    Message(Who::None, false);
    // One line for each of the three messages above. The missing controller ends the handling, so
    // the PRI behind it is never reported.
    EXPECT_EQ(sandbox().LogCount("Null controller"), 3);
    EXPECT_EQ(sandbox().LogCount("Null player PRI"), 0);
    // With the controller back, the lookup gets as far as the PRI, which is removed next.
    sandbox().RestoreController();

    sandbox().RemovePri();
    sandbox().Ticker(Who::Mate, "Win");
    Message(Who::None, false);
    EXPECT_EQ(sandbox().LogCount("Null player PRI"), 2);
    EXPECT_EQ(sandbox().ConsoleLog().size(), 5u) << "the two lines are all that is logged";

    EXPECT_EQ(plugin().session.Read().wins, 0);
    EXPECT_FALSE(plugin().session.Read().gameEnded);
}

TEST_F(TrackingStatTicker, NullParameterBlockIsIgnored) {
    sandbox().ClearConsoleLog();
    host().CallHooks(sandbox::Host::kStatTickerFunction, host().CurrentGame(), nullptr);
    // With no controller, a message that got as far as the player lookup would log a line. The log
    // staying empty shows that the null block is turned away before that.
    sandbox().RemoveController();
    host().CallHooks(sandbox::Host::kStatTickerFunction, host().CurrentGame(), nullptr);
    EXPECT_TRUE(sandbox().ConsoleLog().empty());
    EXPECT_FALSE(plugin().session.Read().gameEnded);
}

}  // namespace
