// A number text on its own, as overlay/number_text.cpp builds it, beside fmt's compiled "{:.0f}" into
// the same stack buffer: the figure that decides which of the two the overlay uses.
#include <algorithm>
#include <array>

#include <benchmark/benchmark.h>
#include <fmt/compile.h>

#include "bench/frame_runs.h"
#include "bench/ratio_table.h"
#include "overlay/number_text.h"

namespace veltrace::bench {
namespace {

using veltrace::overlay::ShortText;

// What a session shows: a rating and rating changes, whole and not, either sign.
constexpr std::array<float, 4> kValues{1012.4f, 9.6f, -9.6f, 1500.5f};

// Guarded as the plug-in's own formatting is, so the two compare like for like.
ShortText CompiledWholeNumberText(float value) noexcept {
    ShortText text;
    try {
        const auto written = fmt::format_to_n(text.chars.data(), text.chars.size(), FMT_COMPILE("{:.0f}"), value);
        text.size = std::min(written.size, text.chars.size());
    } catch (...) {
        text.size = 0;
    }
    return text;
}

template <typename Text>
void RunTexts(benchmark::State& state, Text&& text) {
    RunCalls(state, kShortCallBatch,
             [&](int i = 0) { benchmark::DoNotOptimize(text(kValues[static_cast<std::size_t>(i) % kValues.size()])); });
}

}  // namespace

void RegisterNumberTextBenchmarks() {
    RegisterSingle("number text: WholeNumberText",
                   [](benchmark::State& state) { RunTexts(state, veltrace::overlay::WholeNumberText); });
    RegisterSingle("number text: fmt's compiled \"{:.0f}\"",
                   [](benchmark::State& state) { RunTexts(state, CompiledWholeNumberText); });
}

}  // namespace veltrace::bench
