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
#include "sandbox/sdk/unique_id_wrapper.h"
#include "support/in_process_sandbox.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::Who;

// Half of them stat tickers on one thread, half rating reports on another that keeps pace with them.
constexpr int kEvents = 1'000'000;
constexpr int kTickers = kEvents / 2;
constexpr int kReports = kEvents - kTickers;
// Neither thread runs more than a few events ahead of the other, so results keep being counted.
constexpr int kAhead = 8;
// The ticker thread waits for a new frame this often, so frames keep coming between callbacks on any
// schedule; how many of them overlapped a callback is the schedule's and is only reported.
constexpr int kTickersPerFrameAtLeast = 512;
constexpr std::uint32_t kSeed = 0x5eed'7a11u;

struct Counts {
    std::int32_t winStreak = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
};

// What the two callback threads know they sent, and how far along they are.
struct Model {
    // Counters after n counted results, at index n: written before the ticker that may count it.
    std::vector<Counts> history = std::vector<Counts>(static_cast<std::size_t>(kTickers) + 1);
    std::atomic<int> callbacksRunning{0};
    std::atomic<std::int64_t> callbacksStarted{0};
    std::atomic<int> reportsStarted{0};
    std::atomic<int> reportsDone{0};
    std::atomic<int> tickersSent{0};
    std::atomic<int> threadsDone{0};
    std::atomic<int> framesDrawn{0};
    std::atomic<bool> failed{false};
};

void Fail(Model& model, const std::string& what) {
    if (!model.failed.exchange(true)) {
        ADD_FAILURE() << what;
    }
}

class CallbackScope {
public:
    explicit CallbackScope(Model& model) : model_(model) {
        model_.callbacksStarted.fetch_add(1);
        model_.callbacksRunning.fetch_add(1);
    }
    ~CallbackScope() { model_.callbacksRunning.fetch_sub(1); }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    Model& model_;
};

// onStatTicker, called straight from this thread as a host with a thread per event source would.
// Only this thread counts results, so it knows what each counted result must have made.
void SendTickers(InProcessSandbox& session, Model& model) {
    Veltrace& plugin = session.plugin();
    const std::array<std::uintptr_t, 3> players{session.Pri(Who::Self), session.Pri(Who::Mate),
                                                session.Pri(Who::Opponent)};
    const std::uintptr_t win = session.host().StatEvent("Win");
    const std::uintptr_t goal = session.host().StatEvent("Goal");
    std::mt19937 random(kSeed);
    Counts counts;
    int framesSeen = 0;
    for (int event = 0; event < kTickers && !model.failed.load(); ++event) {
        while (event > model.reportsDone.load() + kAhead && model.threadsDone.load() == 0 && !model.failed.load()) {
            std::this_thread::yield();
        }
        if (event % kTickersPerFrameAtLeast == 0) {
            while (model.framesDrawn.load() == framesSeen && !model.failed.load()) {
                std::this_thread::yield();
            }
            framesSeen = model.framesDrawn.load();
        }
        const unsigned roll = random();
        const std::size_t who = roll % 3;
        const bool result = roll % 8 != 0;
        const int counted = counts.wins + counts.losses;
        const bool won = who != 2;
        const Counts ifCounted = won ? Counts{counts.winStreak + 1, counts.wins + 1, counts.losses}
                                     : Counts{0, counts.wins, counts.losses + 1};
        model.history[static_cast<std::size_t>(counted) + 1] = ifCounted;
        const int reportsDoneBefore = model.reportsDone.load();
        std::array<std::uint64_t, 8> params{players[who], 0, result ? win : goal};
        {
            const CallbackScope running(model);
            plugin.onStatTicker(ServerWrapper(0), params.data(), "Function TAGame.GFxHUD_TA.HandleStatTickerMessage");
        }
        model.tickersSent.fetch_add(1);
        const Session after = plugin.session.Read();
        const int delta = after.wins + after.losses - counted;
        if (delta < 0 || delta > 1 || (delta == 1 && !result)) {
            return Fail(model, "ticker " + std::to_string(event) + " counted " + std::to_string(delta) + " results");
        }
        if (delta == 1) {
            counts = ifCounted;
        } else if (result && !after.gameEnded && model.reportsStarted.load() == reportsDoneBefore) {
            // No report ran meanwhile, so nothing pending could have held this result back.
            return Fail(model, "ticker " + std::to_string(event) + " was lost");
        }
    }
    model.threadsDone.fetch_add(1);
}

// onMMRNotify from a second thread; each report moves the rating by one, and time moves on.
void SendReports(InProcessSandbox& session, Model& model) {
    Veltrace& plugin = session.plugin();
    const UniqueIDWrapper self = sandbox::MakeUniqueId(session.Uid(Who::Self));
    for (int report = 1; report <= kReports && !model.failed.load(); ++report) {
        while (report > model.tickersSent.load() + kAhead && model.threadsDone.load() == 0 && !model.failed.load()) {
            std::this_thread::yield();
        }
        session.SetRating(1000.0f + static_cast<float>(report));
        model.reportsStarted.fetch_add(1);
        {
            const CallbackScope running(model);
            plugin.onMMRNotify(self);
        }
        model.reportsDone.fetch_add(1);
        if (report % 64 == 0) {
            session.AdvanceSeconds(0.25 * static_cast<double>(report % 31));
        }
    }
    model.threadsDone.fetch_add(1);
}

// What a frame drew must be a moment the callbacks really made.
void CheckDrawn(const Model& model, const Session& drawn, Counts& last, Model& failures) {
    if (drawn.wins < last.wins || drawn.losses < last.losses) {
        return Fail(failures, "the counters went down between two frames");
    }
    const int counted = drawn.wins + drawn.losses;
    if (counted > kTickers) {
        return Fail(failures, "more results than tickers");
    }
    const Counts& expected = model.history[static_cast<std::size_t>(counted)];
    if (drawn.winStreak != expected.winStreak || drawn.wins != expected.wins) {
        return Fail(failures, "streak and tallies from two moments: " + std::to_string(drawn.winStreak) + "w beside " +
                                  std::to_string(drawn.wins));
    }
    if (counted > 0) {
        const Counts& before = model.history[static_cast<std::size_t>(counted) - 1];
        const bool lastWasWin = expected.wins > before.wins;
        const float streakChange = lastWasWin ? 1.0f : static_cast<float>(-before.winStreak);
        if (drawn.changes[0] != 0.0f && drawn.changes[0] != streakChange) {
            return Fail(failures, "streak pop-up from another result than the counters");
        }
    }
    if ((drawn.changes[1] != 0.0f && drawn.changes[1] != 1.0f) ||
        (drawn.changes[2] != 0.0f && drawn.changes[2] != 1.0f) ||
        (drawn.changes[3] != 0.0f && drawn.changes[3] != 1.0f && drawn.changes[3] != 1001.0f)) {
        return Fail(failures, "a pop-up slot no callback wrote");
    }
    if (drawn.currentMmr != 0.0f &&
        (drawn.currentMmr < 1001.0f || drawn.currentMmr > 1000.0f + static_cast<float>(model.reportsStarted.load()))) {
        return Fail(failures, "a rating no report gave");
    }
    last = {drawn.winStreak, drawn.wins, drawn.losses};
}

// In an online game with the overlay window open, so every frame draws.
bool ShowOverlay(InProcessSandbox& session) {
    session.Console("enableMMRStatDisplay 1");
    session.JoinOnlineGame();
    session.ReportRating();
    session.Tick();
    return session.IsWindowOpen();
}

// Once no update is in flight, every buffer a lost race or a refused change took is back.
void ExpectEveryBufferButTheCurrentFree(InProcessSandbox& session) {
    EXPECT_EQ(session.plugin().session.FreeCopies(), SessionHandOver::kCopies - 1);
}

TEST(ThreadsSessionStress, TwoCallbackThreadsAndTheDrawingThreadKeepEveryMomentWhole) {
    InProcessSandbox session;
    ASSERT_TRUE(ShowOverlay(session));

    Model model;
    int frames = 0;
    int overlapped = 0;
    std::thread tickers([&] { SendTickers(session, model); });
    std::thread reports([&] { SendReports(session, model); });
    Counts last;
    while (model.threadsDone.load() < 2) {
        const std::int64_t startedBefore = model.callbacksStarted.load();
        const bool runningBefore = model.callbacksRunning.load() > 0;
        ASSERT_NE(session.Frame(), nullptr);
        if (runningBefore || model.callbacksStarted.load() != startedBefore) {
            ++overlapped;
        }
        ++frames;
        model.framesDrawn.fetch_add(1);
        CheckDrawn(model, session.plugin().drawnSession, last, model);
        if (model.failed.load()) {
            break;
        }
    }
    tickers.join();
    reports.join();
    ASSERT_FALSE(model.failed.load());
    ExpectEveryBufferButTheCurrentFree(session);

    EXPECT_GE(frames, kTickers / kTickersPerFrameAtLeast);
    ::testing::Test::RecordProperty("frames", frames);
    ::testing::Test::RecordProperty("frames_during_a_callback", overlapped);
    const Session final = session.plugin().session.Read();
    EXPECT_GT(final.wins + final.losses, 0);
    EXPECT_EQ(final.currentMmr, 1000.0f + static_cast<float>(model.reportsDone.load()));

    // A period ends with all four slots cleared, a rating change that came before its result included.
    session.AdvanceSeconds(6.0);
    ASSERT_NE(session.Frame(), nullptr);
    session.RatingReport(900.0f);
    session.Ticker(Who::Opponent, "Win");
    session.RatingReport(890.0f);
    ASSERT_TRUE(session.plugin().session.Read().showChanges);
    session.AdvanceSeconds(6.0);
    ASSERT_NE(session.Frame(), nullptr);
    const Session ended = session.plugin().session.Read();
    EXPECT_FALSE(ended.showChanges);
    EXPECT_EQ(ended.changes, (std::array<float, 4>{0, 0, 0, 0}));
    ExpectEveryBufferButTheCurrentFree(session);
    session.UnloadPlugin();
}

// A callback held still halfway through its update holds nothing else up: frames go on, and so do
// other callbacks.
TEST(ThreadsSessionStress, ACallbackHeldHalfwayDelaysNoFrame) {
    InProcessSandbox session;
    ASSERT_TRUE(ShowOverlay(session));

    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread held([&] {
        veltrace::test::ChangeSession(session.plugin(), [&](Session& next) {
            holding.store(true);
            while (!release.load()) {
                std::this_thread::yield();
            }
            next.currentMmr = 2000.0f;
        });
    });
    while (!holding.load()) {
        std::this_thread::yield();
    }

    session.Ticker(Who::Self, "Win");
    session.RatingReport(1500.0f);
    for (int frame = 0; frame < 1000; ++frame) {
        ASSERT_NE(session.Frame(), nullptr);
    }
    EXPECT_EQ(session.plugin().drawnSession.wins, 1) << "frames drew what other callbacks published meanwhile";
    EXPECT_EQ(session.plugin().drawnSession.currentMmr, 1500.0f);
    EXPECT_TRUE(holding.load()) << "the held update was still halfway through";

    release.store(true);
    held.join();
    // It then started over from the newest moment and lost nothing of it.
    EXPECT_EQ(session.plugin().session.Read().wins, 1);
    EXPECT_EQ(session.plugin().session.Read().currentMmr, 2000.0f);
    ExpectEveryBufferButTheCurrentFree(session);
    session.UnloadPlugin();
}

}  // namespace
