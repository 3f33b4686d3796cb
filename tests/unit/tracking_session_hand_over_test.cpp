#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "plugin/veltrace.h"
#include "support/sandbox_fixture.h"
#include "tracking/match_results.h"
#include "tracking/rating_updates.h"
#include "tracking/session_hand_over.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::SandboxFixture;
using veltrace::test::Who;

// Every field set, each to a value no other field holds, so a dropped or swapped field shows.
Session Sample(std::int32_t wins) {
    Session session;
    session.winStreak = -wins;
    session.wins = wins;
    session.losses = 1000 + wins;
    session.currentMmr = -0.0f;
    session.gameEnded = true;
    session.showChanges = wins % 2 == 0;
    session.changesShownAt = std::numeric_limits<std::int64_t>::min() + wins;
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
        ASSERT_EQ(handOver.FreeCopies(), SessionHandOver::kCopies - 1) << "after update " << n;
        ExpectSame(handOver.Read(), Sample(n));
        EXPECT_TRUE(handOver.GameEnded());
    }
}

// Whether it publishes or not, an update hands back the one buffer it no longer needs: the one it
// replaced, or its own. A buffer kept is one fewer for every later update, and once none is left
// the next update waits for ever on the thread that called it.
TEST(SessionHandOver, EveryUpdateHandsBackABufferSoAnyNumberOfUpdatesRun) {
    for (const bool publishes : {true, false}) {
        SCOPED_TRACE(publishes ? "updates that publish" : "updates with nothing to publish");
        SessionHandOver handOver;
        for (std::size_t n = 1; n <= 4 * SessionHandOver::kCopies; ++n) {
            ASSERT_EQ(handOver.Update([publishes](Session& next) {
                ++next.wins;
                return publishes;
            }),
                      publishes);
            ASSERT_EQ(handOver.FreeCopies(), SessionHandOver::kCopies - 1) << "after update " << n;
        }
        EXPECT_EQ(handOver.Read().wins, publishes ? static_cast<std::int32_t>(4 * SessionHandOver::kCopies) : 0);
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
    ASSERT_TRUE(handOver.Update([](Session& next) {
        next.wins = 1;
        return true;
    }));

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

// Lets a test act as another thread at the hand-over's own seams: between two words a reader copies
// (once, then it is gone) and just before an update publishes.
struct SteppingSeams {
    static inline std::function<void(std::size_t index)> betweenWords;
    static inline std::function<void(std::size_t index)> beforePublish;

    static void BetweenWords(std::size_t index, std::size_t /*word*/) {
        if (betweenWords) {
            std::exchange(betweenWords, nullptr)(index);
        }
    }
    static void BeforePublish(std::size_t index) {
        if (beforePublish) {
            beforePublish(index);
        }
    }
};

using SteppedHandOver = BasicSessionHandOver<SteppingSeams>;

class SessionHandOverSeams : public ::testing::Test {
protected:
    void TearDown() override {
        SteppingSeams::betweenWords = nullptr;
        SteppingSeams::beforePublish = nullptr;
        ExpectAllButTheCurrentBufferFree();
    }

    void ExpectAllButTheCurrentBufferFree() { EXPECT_EQ(handOver.FreeCopies(), SessionHandOver::kCopies - 1); }

    bool Publish(const std::function<bool(Session&)>& change) { return handOver.Update(change); }

    // Publishes `change` until one publication has re-written buffer `index`, as writers on other
    // threads may while a reader is still copying it. Leaves the before-publish seam unset.
    void RewriteBuffer(std::size_t index, const std::function<bool(Session&)>& change) {
        bool rewritten = false;
        SteppingSeams::beforePublish = [&](std::size_t mine) { rewritten = rewritten || mine == index; };
        for (std::size_t n = 0; n < 2 * SessionHandOver::kCopies && !rewritten; ++n) {
            Publish(change);
        }
        SteppingSeams::beforePublish = nullptr;
        ASSERT_TRUE(rewritten) << "no publication re-used buffer " << index;
    }

    SteppedHandOver handOver;
};

bool SetMoment(Session& next, std::int32_t n) {
    next = Sample(n);
    return true;
}

TEST_F(SessionHandOverSeams, AReaderNeverTakesACopyWhoseBufferWasRewrittenWhileItRead) {
    Publish([](Session& next) { return SetMoment(next, 1); });
    bool torn = false;
    SteppingSeams::betweenWords = [&](std::size_t index) {
        torn = true;
        RewriteBuffer(index, [](Session& next) { return SetMoment(next, 2); });
    };

    Session seen;
    SessionHandOver::Version version = 0;
    ASSERT_TRUE(handOver.TryRead(seen, version));

    ASSERT_TRUE(torn);
    ExpectSame(seen, Sample(2));
}

// A result comes while a pending one holds counting back, and the copy the update judged began before
// the report that cleared it: judged on that torn copy, the result would be refused and lost.
TEST_F(SessionHandOverSeams, AnUpdateStartsOverRatherThanJudgeACopyWhoseBufferWasRewritten) {
    const auto countWin = [](Session& next) { return ApplyMatchOutcome(MatchOutcome::Win, next); };
    const auto report = [](float rating) {
        return [rating](Session& next) {
            ApplyRatingReport(rating, 0, next);
            return true;
        };
    };
    bool torn = false;
    SteppingSeams::betweenWords = [&](std::size_t index) {
        torn = true;
        // Another thread counts a result and rating changes arrive, one of them into the buffer being
        // read, while the result is pending; then the report that ends its wait.
        Publish(countWin);
        RewriteBuffer(index, [](Session& next) {
            next.currentMmr += 1.0f;
            return true;
        });
        Publish(report(900.0f));
    };

    EXPECT_TRUE(Publish(countWin));

    ASSERT_TRUE(torn);
    EXPECT_EQ(handOver.Read().wins, 2);
    EXPECT_TRUE(handOver.Read().gameEnded);
}

// An update held just before it publishes while another one gets in first loses its race and starts
// over, many times over: it keeps the one buffer it took and hands back every buffer it replaced, so
// the free set never runs dry.
TEST_F(SessionHandOverSeams, AnUpdateThatLosesItsRaceKeepsOneBufferAndLeaksNone) {
    constexpr int kLossesEach = 3;
    constexpr int kUpdates = static_cast<int>(2 * SessionHandOver::kCopies);
    int lossesLeft = 0;
    SteppingSeams::beforePublish = [&](std::size_t) {
        if (lossesLeft == 0) {
            return;
        }
        --lossesLeft;
        // The held update holds one buffer beyond the current one, however often it lost.
        if (handOver.FreeCopies() != SessionHandOver::kCopies - 2) {
            ADD_FAILURE() << handOver.FreeCopies() << " buffers free while one update is held";
            lossesLeft = 0;
            return;
        }
        const int held = std::exchange(lossesLeft, 0);
        Publish([](Session& next) {
            ++next.losses;
            return true;
        });
        lossesLeft = held;
    };

    for (int update = 0; update < kUpdates && !HasFailure(); ++update) {
        lossesLeft = kLossesEach;
        ASSERT_TRUE(Publish([](Session& next) {
            ++next.wins;
            return true;
        }));
        ASSERT_EQ(lossesLeft, 0) << "the update did not lose its race";
        ExpectAllButTheCurrentBufferFree();
    }
    EXPECT_EQ(handOver.Read().wins, kUpdates);
    EXPECT_EQ(handOver.Read().losses, kUpdates * kLossesEach);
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
    EXPECT_EQ(plugin().session.Read().changesShownAt, InProcessSandbox::Now());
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
