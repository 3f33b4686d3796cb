// The host callbacks against the same host queries made with no plug-in logic around them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
#include "bench/frame_runs.h"
#include "bench/ratio_table.h"
#include "common/monotonic_clock.h"
#include "sandbox/game/host.h"
#include "sandbox/sdk/unique_id_wrapper.h"

namespace veltrace::bench {
namespace {

using veltrace::test::Who;

// The hook's parameter block: word 0 the ticker player's replication info, word 2 the stat event.
struct TickerCall {
    ServerWrapper caller;
    std::uint64_t params[sandbox::Host::kStatTickerWords] = {};
};

TickerCall MakeTicker(Who who, const std::string& eventName) {
    World().JoinOnlineGame();
    TickerCall call{ServerWrapper(World().host().CurrentGame())};
    call.params[0] = World().Pri(who);
    call.params[2] = World().host().StatEvent(eventName);
    return call;
}

// The host hands the function name over by value: that copy is the host's allocation, not ours, made
// before the measured calls and reported per call as `host_allocs`.
template <typename Callback>
void RunTicker(benchmark::State& state, TickerCall& call, Callback&& callback) {
    const std::string functionName = sandbox::Host::kStatTickerFunction;
    std::array<std::string, kShortCallBatch> names;
    std::uint64_t host = 0;
    auto measured = [&](int i) { callback(call.caller, call.params, std::move(names[static_cast<std::size_t>(i)])); };
    for (auto _ : state) {
        const AllocationWindow hostSide;
        names.fill(functionName);
        host += hostSide.Taken();
        MeasureCalls(state, measured, kShortCallBatch);
    }
    state.counters["host_allocs"] =
        benchmark::Counter(static_cast<double>(host) / kShortCallBatch, benchmark::Counter::kAvgIterations);
}

// The least a stat-ticker callback can ask the host: the two players, the controller, the event's name
// and, when the ticker player is someone else, both team numbers. It takes the name as the plug-in's
// callback does, so the baseline pays for the same string.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void TickerQueries(ServerWrapper, void* params, std::string) {
    auto* words = static_cast<std::uint64_t*>(params);
    PriWrapper ticker(words[0]);
    StatEventWrapper event(words[2]);
    PlayerControllerWrapper controller = World().plugin().gameWrapper->GetPlayerController();
    benchmark::DoNotOptimize(static_cast<bool>(controller));
    PriWrapper local = controller.GetPRI();
    benchmark::DoNotOptimize(static_cast<bool>(local));
    const std::string name = event.GetEventName();
    benchmark::DoNotOptimize(name.data());
    if (name == "Win" && ticker.memory_address != local.memory_address) {
        benchmark::DoNotOptimize(local.GetTeamNum());
        benchmark::DoNotOptimize(ticker.GetTeamNum());
    }
}

// Puts the pending flag where the next call needs it. Not the plug-in's work, so both sides of a case
// pay it alike: a "Win" must find no result pending, or the callback would stop before the team
// look-ups; a rating report must find one, so that it starts a pop-up period.
void SetPending(bool pending) {
    veltrace::test::ChangeSession(World().plugin(), [pending](Session& next) { next.gameEnded = pending; });
}

bool CountsAResult(const char* eventName) { return std::string_view(eventName) == "Win"; }

void TickerPlugin(benchmark::State& state, const char* eventName) {
    TickerCall call = MakeTicker(Who::Mate, eventName);
    Veltrace& plugin = World().plugin();
    const bool counts = CountsAResult(eventName);
    RunTicker(state, call, [&](ServerWrapper caller, void* params, std::string name) {
        if (counts) {
            SetPending(false);
        }
        plugin.onStatTicker(caller, params, std::move(name));
    });
}

void TickerBaseline(benchmark::State& state, const char* eventName) {
    TickerCall call = MakeTicker(Who::Mate, eventName);
    const bool counts = CountsAResult(eventName);
    RunTicker(state, call, [&](ServerWrapper caller, void* params, std::string name) {
        if (counts) {
            SetPending(false);
        }
        TickerQueries(caller, params, std::move(name));
    });
}

// The rating report that ends a match: the rating is read, and the pop-up period starts.
void RatingPlugin(benchmark::State& state) {
    World().JoinOnlineGame();
    World().SetRating(1012.0f);
    Veltrace& plugin = World().plugin();
    const UniqueIDWrapper id = sandbox::MakeUniqueId(World().Uid(Who::Self));
    RunCalls(state, kShortCallBatch, [&] {
        SetPending(true);
        plugin.onMMRNotify(id);
    });
}

void RatingBaseline(benchmark::State& state) {
    World().JoinOnlineGame();
    World().SetRating(1012.0f);
    GameWrapper& game = *World().plugin().gameWrapper;
    RunCalls(state, kShortCallBatch, [&] {
        SetPending(true);
        ServerWrapper server = game.GetCurrentGameState();
        benchmark::DoNotOptimize(static_cast<bool>(server));
        GameSettingPlaylistWrapper playlist = server.GetPlaylist();
        benchmark::DoNotOptimize(static_cast<bool>(playlist));
        const int playlistId = playlist.GetPlaylistId();
        PlayerControllerWrapper controller = game.GetPlayerController();
        benchmark::DoNotOptimize(static_cast<bool>(controller));
        PriWrapper local = controller.GetPRI();
        benchmark::DoNotOptimize(static_cast<bool>(local));
        const UniqueIDWrapper localId = local.GetUniqueIdWrapper();
        MMRWrapper ratings = game.GetMMRWrapper();
        benchmark::DoNotOptimize(ratings.GetPlayerMMR(localId, playlistId));
        // Starting the pop-up period needs the time.
        benchmark::DoNotOptimize(veltrace::MonotonicNanoseconds());
    });
}

// The host's whole path for each event, plug-in included: what a host like the sandbox costs around us.
void HostStatTicker(benchmark::State& state) {
    World().JoinOnlineGame();
    const std::uintptr_t mate = World().Pri(Who::Mate);
    const std::string win = "Win";
    RunCalls(state, kShortCallBatch, [&] {
        SetPending(false);
        World().host().FireStatTicker(mate, win);
    });
}

void HostRatingReport(benchmark::State& state) {
    World().JoinOnlineGame();
    World().SetRating(1012.0f);
    const std::uint64_t self = World().Uid(Who::Self);
    RunCalls(state, kShortCallBatch, [&] { World().host().ReportRating(self); });
}

void HostGuiFrame(benchmark::State& state) {
    World().JoinOnlineGame();
    RunCalls(state, kShortCallBatch, [] { benchmark::DoNotOptimize(World().Frame()); });
}

}  // namespace

void RegisterHostPathBenchmarks() {
    // Every allocation on these paths is the host's or the GUI library's.
    RegisterSingle("host: stat-ticker message through the hook", HostStatTicker);
    RegisterSingle("host: rating report through the notifier", HostRatingReport);
    RegisterSingle("host: GUI frame with the overlay window", HostGuiFrame);
}

void RegisterCallbackBenchmarks() {
    const std::pair<const char*, const char*> tickers[] = {{"onStatTicker, \"Win\" of a team mate", "Win"},
                                                           {"onStatTicker, another event (\"Goal\")", "Goal"}};
    for (const auto& [name, event] : tickers) {
        RegisterCase(
            name, [said = event](benchmark::State& state) { TickerPlugin(state, said); },
            [said = event](benchmark::State& state) { TickerBaseline(state, said); });
    }
    RegisterCase("onMMRNotify, after a match", RatingPlugin, RatingBaseline);
}

}  // namespace veltrace::bench
