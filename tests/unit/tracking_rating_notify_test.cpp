/*
 * Drives the plugin through a simulated host and checks what a rating notification does: it reads
 * the local player's rating, turns a pending result into a running pop-up period and brings the
 * overlay window in line with its setting. Order matters here: a ticker leaves the pending result
 * before a report consumes it, and a window change takes effect at the host's tick.
 */
#include <gtest/gtest.h>

#include <array>

#include "support/sandbox_fixture.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::SandboxFixture;
using veltrace::test::Who;

class TrackingRatingNotify : public SandboxFixture {};

TEST_F(TrackingRatingNotify, MatchThenReportStartsPopupsWithWholeFirstRating) {
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Mate, "Win");
    // Time passes between result and report, so the start time checked below must come from the
    // report and not from the ticker.
    sandbox().AdvanceSeconds(2.5);

    // The stored rating is still 0, so slot 3 becomes 850 - 0 = 850; the later report gives 862 -
    // 850 = 12.
    sandbox().RatingReport(850.0f);

    EXPECT_EQ(plugin().session.Read().currentMmr, 850.0f);
    EXPECT_EQ(plugin().session.Read().changes, (std::array<float, 4>{1, 1, 0, 850}));
    EXPECT_FALSE(plugin().session.Read().gameEnded);
    EXPECT_TRUE(plugin().session.Read().showChanges);
    EXPECT_EQ(plugin().session.Read().changesShownAt, InProcessSandbox::Now());

    // A second report only moves the rating; the running period keeps its start.
    const auto started = plugin().session.Read().changesShownAt;
    // Without this step, a period restarted by the second report would show the same start time
    // and go unnoticed.
    sandbox().AdvanceSeconds(1.0);
    sandbox().RatingReport(862.0f);
    EXPECT_EQ(plugin().session.Read().changes[3], 12.0f);
    EXPECT_EQ(plugin().session.Read().changesShownAt, started);
}

TEST_F(TrackingRatingNotify, ReportReadsTheLocalPlayersRatingWhoeverItNames) {
    sandbox().JoinOnlineGame();
    sandbox().SetRating(900.0f, Who::Self);
    sandbox().SetRating(1500.0f, Who::Opponent);
    // The report names the opponent while the two ratings differ, so reading 900 shows whose
    // rating was taken.
    sandbox().ReportRating(Who::Opponent);
    EXPECT_EQ(plugin().session.Read().currentMmr, 900.0f);
}

TEST_F(TrackingRatingNotify, NoRatingWithoutGamePlaylistControllerOrPri) {
    struct Case {
        const char* name;
        void (*prepare)(InProcessSandbox&);
    };
    const Case cases[] = {
        {"no game", [](InProcessSandbox&) {}},
        {"no playlist", [](InProcessSandbox& s) { s.JoinOnlineGame(std::nullopt); }},
        {"no controller",
         [](InProcessSandbox& s) {
             s.JoinOnlineGame();
             s.RemoveController();
         }},
        {"no replication info",
         [](InProcessSandbox& s) {
             s.JoinOnlineGame();
             s.RemovePri();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own sandbox, since prepare may remove parts of the world that another
        // case needs.
        InProcessSandbox session;
        // A rating is there to be found, so the 0 expected below comes from the missing part and
        // not from an unset rating.
        session.SetRating(850.0f, Who::Self, veltrace::test::kRankedDoubles);
        session.Ticker(Who::Self, "Win");  // counted before the world is taken apart
        c.prepare(session);
        session.ClearConsoleLog();

        session.ReportRating();

        EXPECT_EQ(session.plugin().session.Read().currentMmr, 0.0f);
        EXPECT_EQ(session.plugin().session.Read().changes[3], 0.0f);
        // The pending result still starts its pop-ups, silently.
        EXPECT_TRUE(session.plugin().session.Read().showChanges);
        EXPECT_FALSE(session.plugin().session.Read().gameEnded);
        EXPECT_TRUE(session.ConsoleLog().empty());
    }
}

TEST_F(TrackingRatingNotify, WindowFollowsTheSettingOneToggleAtATime) {
    sandbox().Console("enableMMRStatDisplay 1");
    ASSERT_TRUE(*plugin().enabledValue);

    sandbox().ReportRating();
    EXPECT_FALSE(sandbox().IsWindowOpen()) << "the toggle waits for the host's tick";
    EXPECT_FALSE(plugin().isWindowOpen) << "only the host's window report changes the flag";
    sandbox().Tick();
    EXPECT_TRUE(sandbox().IsWindowOpen());
    EXPECT_TRUE(plugin().isWindowOpen);

    // In step: reports send nothing.
    sandbox().ReportRating();
    sandbox().Tick();
    EXPECT_TRUE(sandbox().IsWindowOpen());

    // Two reports before the host's tick queue two actions; between them they send one command.
    sandbox().Console("enableMMRStatDisplay 0");
    // Taken after the setting changed, so it counts just what the reports and the tick send. A
    // second toggle would open the window again.
    const int before = host().MenuCommandsReceived();
    sandbox().ReportRating();
    sandbox().ReportRating();
    sandbox().Tick();
    EXPECT_FALSE(sandbox().IsWindowOpen());
    EXPECT_FALSE(plugin().isWindowOpen);
    EXPECT_EQ(host().MenuCommandsReceived(), before + 1);
}

}  // namespace
