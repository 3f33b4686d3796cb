#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "plugin/veltrace.h"
#include "support/sandbox_fixture.h"
#include "tracking/session_hand_over.h"

namespace {

using veltrace::test::SandboxFixture;
using veltrace::test::SandboxSession;
using veltrace::test::Who;

Session Sample(std::int32_t wins) {
    Session session;
    session.winStreak = wins;
    session.wins = wins;
    session.losses = 2;
    session.currentMmr = -0.0f;
    session.gameEnded = true;
    session.changesShownAt = -7;
    session.changes = {1.0f, -0.0f, 2.5f, std::numeric_limits<float>::quiet_NaN()};
    return session;
}

void ExpectSame(const Session& seen, const Session& wanted) {
    EXPECT_EQ(seen.winStreak, wanted.winStreak);
    EXPECT_EQ(seen.wins, wanted.wins);
    EXPECT_EQ(seen.losses, wanted.losses);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(seen.currentMmr), std::bit_cast<std::uint32_t>(wanted.currentMmr));
    EXPECT_EQ(seen.gameEnded, wanted.gameEnded);
    EXPECT_EQ(seen.showChanges, wanted.showChanges);
    EXPECT_EQ(seen.changesShownAt, wanted.changesShownAt);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(seen.changes[slot]), std::bit_cast<std::uint32_t>(wanted.changes[slot]));
    }
}

TEST(SessionHandOver, AMomentIsHandedOverBitForBitThroughEveryCopy) {
    SessionHandOver handOver;
    ExpectSame(handOver.Read(), Session{});
    // More updates than copies: every buffer is taken, handed back and re-used.
    for (std::int32_t n = 1; n <= static_cast<std::int32_t>(3 * SessionHandOver::kCopies); ++n) {
        ASSERT_TRUE(handOver.Update([n](Session& next) {
            next = Sample(n);
            return true;
        }));
        ExpectSame(handOver.Read(), Sample(n));
    }
}

TEST(SessionHandOver, AnUpdateWithNothingToPublishLeavesTheMomentAndItsVersion) {
    SessionHandOver handOver;
    Session before;
    SessionHandOver::Version version = 0;
    ASSERT_TRUE(handOver.TryRead(before, version));

    EXPECT_FALSE(handOver.Update([](Session& next) {
        next.wins = 99;
        return false;
    }));

    Session after;
    SessionHandOver::Version still = 0;
    ASSERT_TRUE(handOver.TryRead(after, still));
    EXPECT_EQ(still, version);
    EXPECT_EQ(after.wins, 0);
}

TEST(SessionHandOver, APublishFromAnOlderVersionFailsAndChangesNothing) {
    SessionHandOver handOver;
    Session seen;
    SessionHandOver::Version version = 0;
    ASSERT_TRUE(handOver.TryRead(seen, version));
    handOver.Update([](Session& next) {
        next.wins = 1;
        return true;
    });

    Session ended = seen;
    ended.showChanges = false;
    EXPECT_FALSE(handOver.TryPublish(version, ended));
    EXPECT_EQ(handOver.Read().wins, 1);

    SessionHandOver::Version current = 0;
    ASSERT_TRUE(handOver.TryRead(seen, current));
    seen.wins = 5;
    EXPECT_TRUE(handOver.TryPublish(current, seen));
    EXPECT_EQ(handOver.Read().wins, 5);
}

class ThreadsFrameSnapshot : public SandboxFixture {};

// The frame judged the period over on its moment, then a new result and its report restarted it
// before the frame ended the period: the restarted period and its slots survive that frame.
TEST_F(ThreadsFrameSnapshot, AFrameThatJudgedAnOldPeriodDoesNotEndItsRestart) {
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Self, "Win");
    sandbox().RatingReport(1000.0f);
    sandbox().AdvanceSeconds(6.0);
    Session judged;
    SessionHandOver::Version version = 0;
    ASSERT_TRUE(plugin().session.TryRead(judged, version));
    ASSERT_TRUE(judged.showChanges);

    sandbox().Ticker(Who::Opponent, "Win");
    sandbox().RatingReport(990.0f);
    const PopupFactors factors = plugin().UpdatePopupTiming(judged, &version);

    EXPECT_FALSE(judged.showChanges) << "the frame that judged the old period draws no pop-ups";
    EXPECT_EQ(judged.changes, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(factors.slide, 0.0f);
    EXPECT_TRUE(plugin().session.Read().showChanges);
    EXPECT_EQ(plugin().session.Read().changesShownAt, SandboxSession::Now());
    EXPECT_EQ(plugin().session.Read().changes, (std::array<float, 4>{-1, 1, 1, -10}));

    Session next;
    ASSERT_TRUE(plugin().session.TryRead(next, version));
    plugin().UpdatePopupTiming(next, &version);
    EXPECT_TRUE(next.showChanges) << "the next frame judges the restarted period as running";
}

// A frame past the period's end ends it for everyone, slots and all.
TEST_F(ThreadsFrameSnapshot, AFrameOnTheCurrentMomentEndsThePeriodWithEverySlotCleared) {
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Self, "Win");
    sandbox().RatingReport(1000.0f);
    sandbox().AdvanceSeconds(5.5);
    Session frame;
    SessionHandOver::Version version = 0;
    ASSERT_TRUE(plugin().session.TryRead(frame, version));

    plugin().UpdatePopupTiming(frame, &version);

    EXPECT_FALSE(plugin().session.Read().showChanges);
    EXPECT_EQ(plugin().session.Read().changes, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(plugin().session.Read().wins, 1);
}

}  // namespace
