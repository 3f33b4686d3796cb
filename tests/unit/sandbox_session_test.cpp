/*
 * Drives the loaded plug-in through the in-process host: tests feed in host actions or console
 * lines, then read back the plug-in's session state and window flag as well as the host's own
 * tally and console log.
 */
#include <gtest/gtest.h>

#include "support/sandbox_fixture.h"

namespace {

using veltrace::test::SandboxFixture;
using veltrace::test::Who;

// The shared fixture drives a whole match through the real plug-in object.
TEST_F(SandboxFixture, PlaysAMatchThroughThePlugin) {
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Opponent, "Goal");
    // The ticker names a team mate, not the local player, yet it must count as a win for the
    // session.
    sandbox().Ticker(Who::Mate, "Win");
    sandbox().RatingReport(1012.0f);

    EXPECT_EQ(plugin().session.Read().wins, 1);
    EXPECT_EQ(plugin().session.Read().winStreak, 1);
    EXPECT_EQ(plugin().session.Read().currentMmr, 1012.0f);
    EXPECT_TRUE(plugin().session.Read().showChanges);
    EXPECT_EQ(plugin().session.Read().changesShownAt, sandbox().Now());
    EXPECT_EQ(host().Tally().wins, 1);
}

TEST_F(SandboxFixture, MissingLocalPlayerObjectsReachThePluginAsEmptyWrappers) {
    // Drops earlier lines, so the exact comparison below sees only what the two tickers log.
    sandbox().ClearConsoleLog();
    sandbox().RemoveController();
    sandbox().Ticker(Who::Self, "Goal");
    // The controller has to be back before the second ticker, or that ticker would stop at the
    // missing controller again instead of reaching the missing PRI.
    sandbox().RestoreController();
    sandbox().RemovePri();
    sandbox().Ticker(Who::Self, "Win");
    EXPECT_EQ(sandbox().ConsoleLog(), (std::vector<std::string>{"Null controller", "Null player PRI"}));
}

TEST_F(SandboxFixture, ToggleMenuReportsTheWindowStateToThePlugin) {
    EXPECT_FALSE(plugin().isWindowOpen);
    sandbox().Console("togglemenu Stats/Veltrace");
    EXPECT_TRUE(sandbox().IsWindowOpen());
    EXPECT_TRUE(plugin().isWindowOpen);
    sandbox().Console("togglemenu Stats/Veltrace");
    EXPECT_FALSE(plugin().isWindowOpen);
    sandbox().Console("togglemenu Nobody");
    EXPECT_TRUE(sandbox().LogContains("[sandbox] togglemenu: no window named \"Nobody\""));
}

}  // namespace
