// The host callbacks against the same host queries made with no plug-in logic around them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
#include "bench/frame_runs.h"
#include "bench/pair_registry.h"
#include "plugin/monotonic_clock.h"
#include "sandbox/game/host.h"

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

// The host hands the function name over by value: that copy is the host's allocation, not ours.
template <typename Callback>
void RunTicker(benchmark::State& state, TickerCall& call, Callback&& callback) {
    const std::string functionName = sandbox::Host::kStatTickerFunction;
    std::array<std::string, kShortCallBatch> names;
    CallSamples samples;
    double host = 0.0;
    auto measured = [&](int i) {
        callback(call.caller, call.params, std::move(names[static_cast<std::size_t>(i)]));
    };
    for (auto _ : state) {
        const AllocationWindow hostSide;
        names.fill(functionName);
        host += static_cast<double>(hostSide.Taken());
        samples.Take(measured, kShortCallBatch);
    }
    ReportSamples(state, samples, host);
}

// The least a stat-ticker callback can ask the host: the two players, the controller, the event's name
// and, when the ticker player is someone else, both team numbers.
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
    const UniqueIDWrapper id(World().Uid(Who::Self));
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

// All the allocations of the host's path count as the host's.
template <typename Call>
void RunHostPath(benchmark::State& state, Call&& call) {
    for (int warm = 0; warm < 8; ++warm) {
        call();
    }
    CallSamples samples;
    for (auto _ : state) {
        samples.Take(call, kShortCallBatch);
    }
    const double calls = static_cast<double>(samples.Calls() > 0 ? samples.Calls() : 1);
    state.counters["call_ns"] = samples.MedianNs();
    state.counters["allocs"] = 0.0;
    state.counters["host_allocs"] = static_cast<double>(samples.Allocations()) / calls;
    DumpInstructionProfile(samples.Calls());
}

// The host's whole path for each event, plug-in included: what a host like the sandbox costs around us.
void HostStatTicker(benchmark::State& state) {
    World().JoinOnlineGame();
    const std::uintptr_t mate = World().Pri(Who::Mate);
    const std::string win = "Win";
    RunHostPath(state, [&] {
        SetPending(false);
        World().host().FireStatTicker(mate, win);
    });
}

void HostRatingReport(benchmark::State& state) {
    World().JoinOnlineGame();
    World().SetRating(1012.0f);
    const std::uint64_t self = World().Uid(Who::Self);
    RunHostPath(state, [&] { World().host().ReportRating(self); });
}

void HostGuiFrame(benchmark::State& state) {
    World().JoinOnlineGame();
    RunHostPath(state, [] { benchmark::DoNotOptimize(World().Frame()); });
}

}  // namespace

void RegisterHostPathBenchmarks() {
    Register("host: stat-ticker message through the hook", "", HostStatTicker);
    Register("host: rating report through the notifier", "", HostRatingReport);
    Register("host: GUI frame with the overlay window", "", HostGuiFrame);
}

void RegisterCallbackBenchmarks() {
    const std::pair<const char*, const char*> tickers[] = {{"onStatTicker, \"Win\" of a team mate", "Win"},
                                                           {"onStatTicker, another event (\"Goal\")", "Goal"}};
    for (const auto& [name, event] : tickers) {
        CaseOrder().push_back(name);
        Register(name, kPluginSide, [event = event](benchmark::State& state) { TickerPlugin(state, event); });
        Register(name, kBaselineSide, [event = event](benchmark::State& state) { TickerBaseline(state, event); });
    }
    const std::string rating = "onMMRNotify, after a match";
    CaseOrder().push_back(rating);
    Register(rating, kPluginSide, RatingPlugin);
    Register(rating, kBaselineSide, RatingBaseline);
}

}  // namespace veltrace::bench
