/*
 * Runs the host from two threads at once, with frames on one and game events or a revoke on the
 * other. The first test checks that revoking an owner waits for a drawing under way and lets none
 * follow; the second that concurrent events and frames lose no result. In both, the render loop
 * ends through an atomic flag and is joined before the checks that need a still world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "host/plugin/bakkesmod_plugin.h"
#include "sandbox/game/host.h"
#include "support/in_process_sandbox.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::Who;

// A window whose drawing takes a while, so a revoke from another thread lands in the middle of it.
class SlowWindow final : public BakkesMod::Plugin::BakkesModPlugin, public BakkesMod::Plugin::PluginWindow {
public:
    void DrawFrame() override {
        // Stays true across the sleep, so a revoke that came back too early would most likely find
        // it set.
        inside.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++draws;
        inside.store(false);
    }
    std::string MenuName() override { return "Slow"; }
    std::string MenuTitle() override { return "Slow"; }
    void AttachGuiContext(std::uintptr_t) override {}
    bool WantsInputBlocked() override { return false; }
    bool IsOverlayActive() override { return false; }
    void WindowOpened() override {}
    void WindowClosed() override {}

    // Atomic because the render thread writes both members while the test thread reads them.
    std::atomic<bool> inside{false};
    std::atomic<int> draws{0};
};

TEST(SandboxThreads, RevokeWaitsForADrawingInProgressAndNoCallFollows) {
    sandbox::Host host(sandbox::HostOptions{});
    SlowWindow window;
    const auto owner = host.NewOwner();
    host.AddPluginWindows(owner, &window);
    host.ExecuteConsoleLine("togglemenu Slow");

    std::atomic<bool> stop{false};
    std::thread render([&] {
        while (!stop.load()) {
            host.RunGuiFrame();
        }
    });
    // Waits for three finished drawings, so the revoke meets a render loop that is already
    // running.
    while (window.draws.load() < 3) {
        std::this_thread::yield();
    }
    host.RevokeOwner(owner);
    EXPECT_FALSE(window.inside.load()) << "revoke returned while the window was still drawing";
    // Read after the revoke and compared after 20 ms, time enough for several 2 ms drawings if the
    // window were still being called.
    const int drawsAtRevoke = window.draws.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.store(true);
    render.join();
    EXPECT_EQ(window.draws.load(), drawsAtRevoke);
}

// Game events on one thread and frames on another, as in the game; the session ends cleanly.
TEST(SandboxThreads, GameThreadAndRenderThreadRunTogether) {
    InProcessSandbox session;
    session.Console("enableMMRStatDisplay 1");
    std::atomic<bool> stop{false};
    std::thread render([&] {
        while (!stop.load()) {
            session.Frame();
        }
    });
    std::thread game([&] {
        for (int match = 0; match < 200; ++match) {
            session.JoinOnlineGame();
            session.Ticker(Who::Opponent, "Goal");
            // Matches 0, 3, ... 198 go to the opponent, so 67 are losses and 133 wins; together
            // they make the 200 checked below.
            session.Ticker(match % 3 == 0 ? Who::Opponent : Who::Mate, "Win");
            session.RatingReport(1000.0f + static_cast<float>(match));
            session.Tick();
            session.AdvanceSeconds(6.0);
            session.Console(match % 2 == 0 ? "MMRStatScale 20" : "MMRStatScale 17.5");
        }
    });
    // The game thread is joined first, so frames keep running until the last event is through.
    game.join();
    stop.store(true);
    render.join();
    EXPECT_EQ(session.host().Tally().wins + session.host().Tally().losses, 200);
    // The last match has number 199, and 1000 + 199 is the rating that must remain.
    EXPECT_EQ(session.plugin().session.Read().currentMmr, 1199.0f);
    session.UnloadPlugin();
}

}  // namespace
