#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "plugin/veltrace.h"
#include "support/sandbox_session.h"
#include "tracking/popup_period.h"

namespace {

using veltrace::test::SandboxFixture;
using veltrace::test::SandboxSession;
using veltrace::test::Who;
using Values = ChangeSlots::Values;

// Interleavings of the two writers, played out step by step on one thread.
TEST(ThreadsPopupPeriod, AnEndJudgedBeforeARestartFailsAndKeepsTheNewPeriod) {
    PopupPeriod period;
    ChangeSlots slots(period);
    period.Start();
    slots = Values{1, 1, 0, 12};
    const std::uint64_t judged = period.Load();

    period.Start();  // restart from the game thread before the render thread's swap
    slots.StoreIn(period.Load(), {1, 1, 1, 4});

    EXPECT_FALSE(period.End(judged));
    EXPECT_TRUE(period);
    EXPECT_EQ(slots, (Values{1, 1, 1, 4}));
}

TEST(ThreadsPopupPeriod, AnEndClearsEverySlotInOneStepAndALateClearWipesNothingNew) {
    PopupPeriod period;
    ChangeSlots slots(period);
    period.Start();
    slots = Values{-3, 0, 1, -9.5f};
    const std::uint64_t judged = period.Load();

    ASSERT_TRUE(period.End(judged));
    EXPECT_FALSE(period);
    EXPECT_EQ(slots, (Values{0, 0, 0, 0}));

    // A value written after the end belongs to the new epoch; a second swap from the old word is refused.
    slots.StoreIn(period.Load(), {1, 1, 0, 0});
    EXPECT_FALSE(period.End(judged));
    EXPECT_EQ(slots, (Values{1, 1, 0, 0}));
    // A value tagged with the ended epoch (written by an update that read the word before the end) reads as 0.
    slots.StoreIn(judged, {5, 5, 5, 5});
    EXPECT_EQ(slots, (Values{0, 0, 0, 0}));
}

TEST(ThreadsPopupPeriod, StartFromAStaleWordFailsAndHandsBackTheCurrentOne) {
    PopupPeriod period;
    period.Start();
    std::uint64_t seen = period.Load();
    ASSERT_TRUE(period.End(seen));
    const std::uint64_t now = period.Load();

    EXPECT_FALSE(period.StartFrom(seen));
    EXPECT_EQ(seen, now);
    EXPECT_TRUE(period.StartFrom(seen));
    EXPECT_TRUE(period);
    EXPECT_EQ(PopupPeriod::EpochOf(period.Load()), PopupPeriod::EpochOf(now));
}

// A plain assignment of false lowers the flag and keeps the slots, as it did for a plain field.
TEST(ThreadsPopupPeriod, AssigningFalseKeepsTheSlots) {
    PopupPeriod period;
    ChangeSlots slots(period);
    period = true;
    slots = Values{1, 1, 0, 3};
    period = false;
    EXPECT_FALSE(period);
    EXPECT_EQ(slots, (Values{1, 1, 0, 3}));
    EXPECT_EQ(slots[3], 3.0f);
    EXPECT_EQ(slots[4], 0.0f);
}

class ThreadsFrameSnapshot : public SandboxFixture {};

// The render thread judged the period over on a snapshot, then a new result and its report restarted
// it before the frame ended the period: the restarted period and its slots survive that frame.
TEST_F(ThreadsFrameSnapshot, AFrameThatJudgedAnOldPeriodDoesNotEndItsRestart) {
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Self, "Win");
    sandbox().RatingReport(1000.0f);
    sandbox().AdvanceSeconds(6.0);
    SessionSnapshot judged = plugin().ReadSession();
    ASSERT_TRUE(judged.showChanges());

    sandbox().Ticker(Who::Opponent, "Win");
    sandbox().RatingReport(990.0f);
    const PopupFactors factors = plugin().UpdatePopupTiming(judged);

    EXPECT_FALSE(judged.showChanges()) << "the frame that judged the old period draws no pop-ups";
    EXPECT_EQ(factors.slide, 0.0f);
    EXPECT_TRUE(plugin().showChanges);
    EXPECT_EQ(plugin().changesShownAt, SandboxSession::Now());
    EXPECT_EQ(plugin().changes, (std::array<float, 4>{-1, 1, 1, -10}));

    SessionSnapshot next = plugin().ReadSession();
    plugin().UpdatePopupTiming(next);
    EXPECT_TRUE(next.showChanges()) << "the next frame judges the restarted period as running";
}

}  // namespace
