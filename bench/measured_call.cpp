/*
 * Counts measured calls and provides the one function they pass through, the cost of reading the
 * clock, and the report at the end of a run. The call count only grows, so a run notes it at the
 * start and subtracts at the end.
 */
#include "bench/measured_call.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELTRACE_BENCH_CALLGRIND 1
#endif

namespace veltrace::bench {
namespace {

std::uint64_t calls = 0;

}  // namespace

// Must not be inlined, or a profiler could not find it by name and switch collection on at its
// entry.
[[gnu::noinline]] void MeasuredCall(void (*call)(void*), void* context, std::uint64_t count) {
    calls += count;
    call(context);
}

std::uint64_t MeasuredCalls() noexcept { return calls; }

double ClockOverheadSeconds() {
    // Measured once, on first use. MeasureCalls asks for it after taking the stop time and the
    // allocation count, so neither includes this work.
    static const double overhead = [] {
        std::vector<double> samples(20000);
        for (double& sample : samples) {
            const double start = MonotonicSeconds();
            sample = MonotonicSeconds() - start;
        }
        // The median, so a few samples stretched by an interruption do not shift the result.
        const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
        std::nth_element(samples.begin(), middle, samples.end());
        return *middle;
    }();
    return overhead;
}

MeasuredRun::MeasuredRun(benchmark::State& state, std::string name)
    : state_(state), name_(std::move(name)), callsAtStart_(calls) {}

MeasuredRun::~MeasuredRun() {
    const std::uint64_t made = calls - callsAtStart_;
    // kAvgIterations divides by the iterations: 100 iterations in batches of 32 make 3200 calls
    // and report 32.
    state_.counters["calls"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
#ifdef VELTRACE_BENCH_CALLGRIND
    // One profile dump per run of a benchmark, named after it.
    if (RUNNING_ON_VALGRIND) {
        CALLGRIND_DUMP_STATS_AT(name_.c_str());
        std::fprintf(stderr, "measured-calls\t%s\t%llu\n", name_.c_str(), static_cast<unsigned long long>(made));
    }
#endif
}

}  // namespace veltrace::bench
