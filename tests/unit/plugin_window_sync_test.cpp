#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "plugin/toggle_overlay_window.h"
#include "support/in_process_sandbox.h"

namespace {

using veltrace::test::InProcessSandbox;

// What happens between two runs of the host's queue, one word a step.
//   "on" / "off"  the console sets enableMMRStatDisplay
//   "report"      a rating report
//   "click"       a click on the settings page's check box
struct Burst {
    const char* name;
    bool startOpen;
    std::vector<std::string> steps;
    bool endsOpen;
};

std::ostream& operator<<(std::ostream& out, const Burst& burst) { return out << burst.name; }

class PluginWindowSync : public ::testing::TestWithParam<std::tuple<Burst, bool>> {
protected:
    static InProcessSandbox& Prepare(InProcessSandbox& session, bool startOpen) {
        session.host().SetMenuToggleAtNextTick(false);
        if (startOpen) {
            session.Console("enableMMRStatDisplay 1");
            session.ReportRating();
            session.Tick();
        }
        return session;
    }

    static void Play(InProcessSandbox& session, const std::string& step) {
        if (step == "on" || step == "off") {
            session.Console(std::string("enableMMRStatDisplay ") + (step == "on" ? "1" : "0"));
        } else if (step == "report") {
            session.ReportRating();
        } else if (step == "click") {
            ASSERT_TRUE(session.host().ClickSettingsCheckBox());
        }
    }
};

TEST_P(PluginWindowSync, ABurstBeforeOneTickEndsInTheAskedStateAfterAtMostOneCommand) {
    const auto& [burst, atNextTick] = GetParam();
    InProcessSandbox session;
    session.Console("settings open");
    Prepare(session, burst.startOpen);
    ASSERT_EQ(session.IsWindowOpen(), burst.startOpen);
    session.host().SetMenuToggleAtNextTick(atNextTick);
    const int before = session.host().MenuCommandsReceived();

    for (const std::string& step : burst.steps) {
        Play(session, step);
    }
    // A host that runs "togglemenu" a tick late needs a second tick to show it; neither may flip back.
    for (int tick = 0; tick < 4; ++tick) {
        session.Tick();
        if (tick >= (atNextTick ? 1 : 0)) {
            EXPECT_EQ(session.IsWindowOpen(), burst.endsOpen) << "after tick " << tick;
        }
    }
    EXPECT_EQ(session.plugin().isWindowOpen, burst.endsOpen);
    EXPECT_LE(session.host().MenuCommandsReceived() - before, 1);
    EXPECT_EQ(session.host().MenuCommandsReceived() - before, burst.startOpen != burst.endsOpen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, PluginWindowSync,
    ::testing::Combine(
        ::testing::Values(Burst{"OneReport", false, {"on", "report"}, true},
                          Burst{"TwoReports", false, {"on", "report", "report"}, true},
                          Burst{"EightReports",
                                false,
                                {"on", "report", "report", "report", "report", "report", "report", "report", "report"},
                                true},
                          Burst{"TwoReportsTurningOff", true, {"off", "report", "report"}, false},
                          Burst{"ReportUntickReport", false, {"on", "report", "off", "report"}, false},
                          Burst{"ReportUntickOnThePageReport", false, {"on", "report", "click", "report"}, false},
                          Burst{"TickThenUntickOnThePage", false, {"click", "click"}, false},
                          Burst{"UntickThenTickOnThePage", true, {"click", "click"}, true},
                          Burst{"TickOnThePageAndAReport", false, {"click", "report"}, true}),
        ::testing::Bool()),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) + (std::get<1>(test.param) ? "_LateHost" : "_PromptHost");
    });

// The setting asks for the window and the next tick runs the action, which sends its command.
void SendTheOpenCommand(InProcessSandbox& session) {
    session.Console("enableMMRStatDisplay 1");
    session.ReportRating();
    session.Tick();
}

// The setting changes back while the host still holds the command: the answer brings one more
// command, and the window ends where the setting says without flipping to and fro.
TEST(PluginWindowSyncLate, ASettingChangedWhileTheCommandIsOnItsWayIsFollowedOnceAnswered) {
    InProcessSandbox session;
    session.host().SetMenuToggleAtNextTick(true);
    SendTheOpenCommand(session);
    session.Console("enableMMRStatDisplay 0");
    session.ReportRating();
    session.Tick();  // the window opens; the answer finds the setting off and queues the action
    EXPECT_TRUE(session.IsWindowOpen());
    session.Tick();  // the action sends the close
    session.Tick();  // the host runs it
    EXPECT_FALSE(session.IsWindowOpen());
    session.Tick(3);
    EXPECT_FALSE(session.IsWindowOpen());
    EXPECT_EQ(session.host().MenuCommandsReceived(), 2);
}

// A report of the state the command did not ask for (a close reported late, while the open is on its
// way) answers nothing: the open still counts, no second command goes out, and the window opens.
TEST(PluginWindowSyncLate, AReportOfTheOtherStateLeavesTheCommandOnItsWay) {
    InProcessSandbox session;
    session.host().SetMenuToggleAtNextTick(true);
    SendTheOpenCommand(session);
    ASSERT_EQ(session.host().MenuCommandsReceived(), 1);
    session.plugin().WindowClosed();
    ToggleOverlayWindow{&session.plugin()}(nullptr);
    EXPECT_EQ(session.host().MenuCommandsReceived(), 1) << "a second command would close the window again";
    session.Tick(3);
    EXPECT_TRUE(session.IsWindowOpen());
    EXPECT_TRUE(session.plugin().isWindowOpen);
    EXPECT_EQ(session.host().MenuCommandsReceived(), 1);
}

// A host that never reports the window's state: the command counts while it may still be on its
// way, and is sent again, once, when it has surely been lost.
TEST(PluginWindowSyncLate, ACommandNeverAnsweredIsSentAgainOnceItsPatienceRunsOut) {
    InProcessSandbox session;
    sandbox::HostFaults faults;
    faults.windowReportsLost = true;
    session.host().SetFaults(faults);
    SendTheOpenCommand(session);
    EXPECT_EQ(session.host().MenuCommandsReceived(), 1);
    EXPECT_FALSE(session.plugin().isWindowOpen);

    session.AdvanceSeconds(1.9);
    session.ReportRating();
    session.Tick();
    EXPECT_EQ(session.host().MenuCommandsReceived(), 1) << "still on its way after 1.9 s";

    session.AdvanceSeconds(0.1);
    session.ReportRating();
    session.ReportRating();
    session.Tick();
    EXPECT_EQ(session.host().MenuCommandsReceived(), 2) << "taken as lost after 2 s";

    session.AdvanceSeconds(0.1);
    session.ReportRating();
    session.Tick();
    EXPECT_EQ(session.host().MenuCommandsReceived(), 2) << "the command sent again is on its way";
}

// A host that runs its queued functions before, or beside, the commands it holds: a copy of the
// action that runs 1.9 s after the command went out, before the host ran it, does not send another.
TEST(PluginWindowSyncLate, ACommandAnsweredAfterOnePointNineSecondsIsNotSentAgain) {
    InProcessSandbox session;
    session.host().SetMenuToggleAtNextTick(true);
    SendTheOpenCommand(session);
    session.AdvanceSeconds(1.9);
    ToggleOverlayWindow{&session.plugin()}(nullptr);
    session.Tick();  // the host runs it and answers
    session.Tick(2);
    EXPECT_TRUE(session.IsWindowOpen());
    EXPECT_EQ(session.host().MenuCommandsReceived(), 1);
}

// Two copies of the action on two threads, as a host running queued functions on two threads may run
// them: both decide to send before either records its command, and then the first goes all the way
// (its command sent and, by a prompt host, answered) before the second records its own.
struct HoldingSeams {
    static inline std::atomic<int> decided{0};
    static inline std::atomic<int> finished{0};

    static void AtDecision() {
        const bool first = decided.fetch_add(1) == 0;
        // A copy that finished without deciding lets the other go on.
        const auto mayGoOn = [first] { return finished.load() > 0 || (first && decided.load() == 2); };
        while (!mayGoOn()) {
            std::this_thread::yield();
        }
    }
};

TEST(PluginWindowSyncThreads, TwoCopiesOfTheActionThatBothDecidedToSendSendOneCommand) {
    InProcessSandbox session;
    session.host().SetMenuToggleAtNextTick(false);  // it answers inside the first copy's command
    session.Console("enableMMRStatDisplay 1");
    HoldingSeams::decided.store(0);
    HoldingSeams::finished.store(0);
    const BasicToggleOverlayWindow<HoldingSeams> action{&session.plugin()};
    const auto run = [&] {
        action(nullptr);
        HoldingSeams::finished.fetch_add(1);
    };
    std::thread first(run);
    std::thread second(run);
    first.join();
    second.join();

    ASSERT_EQ(HoldingSeams::decided.load(), 2) << "both copies were to decide before either recorded";
    EXPECT_EQ(session.host().MenuCommandsReceived(), 1);
    EXPECT_TRUE(session.IsWindowOpen());
}

}  // namespace
