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
    Counts Now() { return {plugin().session.Read().winStreak, plugin().session.Read().wins, plugin().session.Read().losses, plugin().session.Read().gameEnded}; }
};

TEST_F(TrackingStatTicker, TickerPlayerDecidesWinOrLoss) {
    struct Case {
        Who ticker;
        bool win;
    };
    // Address 0 is read as the host's empty wrapper, whose team (0 here) is the local player's.
    for (const Case c : {Case{Who::Self, true}, Case{Who::Mate, true}, Case{Who::Opponent, false},
                         Case{Who::None, true}}) {
        SCOPED_TRACE(static_cast<int>(c.ticker));
        veltrace::test::ChangeSession(plugin(), [](Session& next) { next.gameEnded = false; });
        const Counts before = Now();

        sandbox().Ticker(c.ticker, "Win");

        EXPECT_TRUE(plugin().session.Read().gameEnded);
        EXPECT_EQ(plugin().session.Read().wins, before.wins + (c.win ? 1 : 0));
        EXPECT_EQ(plugin().session.Read().losses, before.losses + (c.win ? 0 : 1));
        EXPECT_EQ(plugin().session.Read().winStreak, c.win ? before.winStreak + 1 : 0);
    }
}

TEST_F(TrackingStatTicker, PendingResultBlocksFurtherWinsUntilRatingReport) {
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Mate, "Win");
    sandbox().Ticker(Who::Opponent, "Win");
    sandbox().Ticker(Who::Self, "Win");
    EXPECT_EQ(plugin().session.Read().wins, 1);
    EXPECT_EQ(plugin().session.Read().losses, 0);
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
    EXPECT_EQ(plugin().session.Read().changes[0], -1.0f);
    EXPECT_EQ(plugin().session.Read().changes[2], 1.0f);
}

TEST_F(TrackingStatTicker, OnlyTheExactWinEventCounts) {
    sandbox().ClearConsoleLog();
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
    sandbox().Ticker(Who::Mate, "Goal");
    sandbox().Ticker(Who::Mate, "Win");
    EXPECT_EQ(sandbox().LogCount("Null controller"), 2);
    EXPECT_EQ(sandbox().LogCount("Null player PRI"), 0);
    sandbox().RestoreController();

    sandbox().RemovePri();
    sandbox().Ticker(Who::Mate, "Win");
    EXPECT_EQ(sandbox().LogCount("Null player PRI"), 1);
    EXPECT_EQ(sandbox().ConsoleLog().size(), 3u) << "the two lines are all that is logged";

    EXPECT_EQ(plugin().session.Read().wins, 0);
    EXPECT_FALSE(plugin().session.Read().gameEnded);
}

TEST_F(TrackingStatTicker, NullParameterBlockIsIgnored) {
    sandbox().ClearConsoleLog();
    host().CallHooks(sandbox::Host::kStatTickerFunction, host().CurrentGame(), nullptr);
    sandbox().RemoveController();
    host().CallHooks(sandbox::Host::kStatTickerFunction, host().CurrentGame(), nullptr);
    EXPECT_TRUE(sandbox().ConsoleLog().empty());
    EXPECT_FALSE(plugin().session.Read().gameEnded);
}

}  // namespace
