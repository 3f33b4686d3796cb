#pragma once

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
#include "bench/measured_call.h"

namespace veltrace::bench {

// Calls too short for the clock to see one by one are timed in batches of this many.
inline constexpr int kShortCallBatch = 32;

// Measured calls for as long as the benchmark wants, after a few unmeasured ones.
template <typename Call>
void RunCalls(benchmark::State& state, int batch, Call&& call) {
    for (int warm = 0; warm < 8; ++warm) {
        call();
    }
    for (auto _ : state) {
        MeasureCalls(state, call, batch);
    }
}

// The same for drawing: each call in a GUI frame of its own, only the drawing measured.
template <typename Draw>
void RunFrames(benchmark::State& state, Draw&& draw) {
    for (int warm = 0; warm < 8; ++warm) {
        GuiFrame(draw);
    }
    for (auto _ : state) {
        GuiFrame(draw, &state);
    }
}

// A baseline that draws other pixels than the plug-in compares different work: the plug-in's side
// stops with an error, which fails the table. The second frame of each is compared, past any
// first-frame state. Says whether the drawing is the same.
template <typename PluginDraw, typename BaselineDraw>
bool CheckSameDrawing(benchmark::State& state, const std::string& caseName, const char* windowName, PluginDraw&& plugin,
                      BaselineDraw&& baseline) {
    GuiFrame(plugin);
    GuiFrame(plugin);
    const WindowGeometry drawn = LastFrameGeometry(windowName);
    GuiFrame(baseline);
    GuiFrame(baseline);
    if (drawn.vertices.Size == 0 || !SameGeometry(drawn, LastFrameGeometry(windowName))) {
        std::fprintf(stderr, "bench: %s: the baseline does not draw what the plug-in draws\n", caseName.c_str());
        state.SkipWithError("the baseline does not draw what the plug-in draws");
        return false;
    }
    return true;
}

}  // namespace veltrace::bench
