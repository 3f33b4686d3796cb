#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "plugin/veltrace.h"
#include "support/sandbox_session.h"

namespace {

using veltrace::test::SandboxSession;
using veltrace::test::Who;

constexpr int kEvents = 300'000;
constexpr std::uint32_t kSeed = 0x5eed'7a11u;
constexpr std::int64_t kPopupNanoseconds = 5'000'000'000;

struct Counts {
    std::int32_t winStreak = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
};

// What the game thread knows it has sent. The render thread reads it through the plug-in's own
// publication: a counted result is written to history before the ticker that counts it, and a start
// stamp is stored after the report that made it returns.
struct GameModel {
    std::vector<Counts> history;        // counters after n counted results, at index n
    std::vector<float> ratings;         // rating after k reports, at index k
    std::atomic<std::int64_t> lastStart{0};
    std::atomic<bool> done{false};
};

// The event stream: stat tickers from every kind of player, counted or not, rating reports and time.
void PlayGame(SandboxSession& session, GameModel& model) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> pick(0, 99);
    bool pending = false;
    Counts counts;
    int reports = 0;
    for (int event = 0; event < kEvents; ++event) {
        const int roll = pick(random);
        if (roll < 40) {
            const Who who = roll < 15 ? Who::Self : roll < 25 ? Who::Mate : Who::Opponent;
            const bool result = roll % 4 != 3;
            if (result && !pending) {
                const bool won = who != Who::Opponent;
                counts = won ? Counts{counts.winStreak + 1, counts.wins + 1, counts.losses}
                             : Counts{0, counts.wins, counts.losses + 1};
                model.history[static_cast<std::size_t>(counts.wins + counts.losses)] = counts;
                pending = true;
            }
            session.Ticker(who, result ? "Win" : "Goal");
        } else if (roll < 70) {
            // Each report moves the rating by one, so a drawn rating change is known exactly.
            ++reports;
            session.RatingReport(model.ratings[static_cast<std::size_t>(reports)]);
            if (pending) {
                model.lastStart.store(SandboxSession::Now());
                pending = false;
            }
        } else if (roll < 72) {
            session.Tick();  // runs the window toggle the first report queued
        } else {
            session.AdvanceSeconds(static_cast<double>(roll % 7) * 0.5);
        }
    }
    model.done.store(true);
}

// Frames on the render thread; between them, what a frame reads must be a moment the game really had.
void CheckFrames(SandboxSession& session, const GameModel& model, int& frames) {
    Counts last;
    while (!model.done.load()) {
        ASSERT_NE(session.Frame(), nullptr);
        ++frames;
        const std::int64_t startedBefore = model.lastStart.load();
        SessionSnapshot seen = session.plugin().ReadSession();
        const std::int64_t now = SandboxSession::Now();

        ASSERT_GE(seen.wins, last.wins) << "wins went down";
        ASSERT_GE(seen.losses, last.losses) << "losses went down";
        const Counts& expected = model.history[static_cast<std::size_t>(seen.wins + seen.losses)];
        ASSERT_EQ(seen.winStreak, expected.winStreak) << "streak from another moment than the tallies";
        ASSERT_EQ(seen.wins, expected.wins);
        last = {seen.winStreak, seen.wins, seen.losses};

        ASSERT_EQ(seen.changes.size(), 4u);
        if (seen.showChanges()) {
            // A running period was started by a report that changed the rating, in the same step.
            ASSERT_TRUE(seen.changes[3] == 1.0f || seen.changes[3] == model.ratings[1])
                << "pop-up with a rating slot from a half-started period: " << seen.changes[3];
            ASSERT_GE(seen.changesShownAt, startedBefore) << "raised flag paired with an older stamp";
            ASSERT_TRUE(seen.changes[1] == 0.0f || seen.changes[1] == 1.0f);
            ASSERT_TRUE(seen.changes[2] == 0.0f || seen.changes[2] == 1.0f);
        } else if (startedBefore != 0) {
            ASSERT_GT(now - startedBefore, kPopupNanoseconds) << "a period ended before its time was up";
        }
        const bool ratingKnown = seen.currentMmr == 0.0f || (seen.currentMmr >= model.ratings[1] &&
                                                             seen.currentMmr <= model.ratings.back());
        ASSERT_TRUE(ratingKnown) << seen.currentMmr;
    }
}

TEST(ThreadsSessionStress, GameThreadUpdatesWhileRenderThreadDrawsAConsistentSession) {
    SandboxSession session;
    session.Console("enableMMRStatDisplay 1");
    session.JoinOnlineGame();

    GameModel model;
    model.history.resize(static_cast<std::size_t>(kEvents) + 1);
    model.ratings.resize(static_cast<std::size_t>(kEvents) + 1);
    for (std::size_t k = 0; k < model.ratings.size(); ++k) {
        model.ratings[k] = 1000.0f + static_cast<float>(k);
    }

    int frames = 0;
    std::thread render([&] { CheckFrames(session, model, frames); });
    std::thread game([&] { PlayGame(session, model); });
    game.join();
    render.join();

    EXPECT_GT(frames, 0);
    EXPECT_TRUE(session.IsWindowOpen()) << "frames drew no overlay window";
    session.UnloadPlugin();
}

}  // namespace
