#pragma once

#include <time.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

namespace veltrace::bench {

// Every measured call goes through this one function, so an instruction profile (callgrind with
// --toggle-collect on it) sees exactly the measured work, plug-in and baseline alike.
// `calls` says how many calls of the measured code one invocation makes.
void MeasuredCall(void (*call)(void*), void* context, std::uint64_t calls);

// How many measured calls this process made, for turning a profile's total into a cost per call.
std::uint64_t MeasuredCalls() noexcept;

// The machine's monotonic clock. Not std::chrono::steady_clock: the sandbox puts the whole process on
// its virtual time through it.
inline double MonotonicSeconds() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What reading the clock twice costs, taken off every timed iteration.
double ClockOverheadSeconds();

// One benchmark iteration: `batch` calls in a row through MeasuredCall (call(i) makes the i-th), timed
// by hand so that whatever the caller sets up around them stays out of the figure (the benchmarks use
// manual time). The memory manager is given the allocations made inside.
template <typename Call>
void MeasureCalls(benchmark::State& state, Call& call, int batch = 1) {
    auto invoke = [&call, batch] {
        for (int i = 0; i < batch; ++i) {
            if constexpr (std::is_invocable_v<Call&, int>) {
                call(i);
            } else {
                call();
            }
        }
    };
    const AllocationWindow allocations;
    const double start = MonotonicSeconds();
    MeasuredCall([](void* context) { (*static_cast<decltype(invoke)*>(context))(); }, &invoke,
                 static_cast<std::uint64_t>(batch));
    const double stop = MonotonicSeconds();
    CountMeasuredAllocations(allocations.Taken());
    const double seconds = stop - start - ClockOverheadSeconds();
    state.SetIterationTime(seconds > 0.0 ? seconds : 0.0);
}

// Lives for one run of a benchmark's body. At its end it reports the measured calls per iteration
// (counter `calls`, which turns times and allocations per iteration into figures per call) and, under callgrind, dumps the instructions counted in the run with the number of calls they
// belong to, for bench/callgrind_table.sh.
class MeasuredRun {
public:
    MeasuredRun(benchmark::State& state, std::string name);
    ~MeasuredRun();
    MeasuredRun(const MeasuredRun&) = delete;
    MeasuredRun& operator=(const MeasuredRun&) = delete;

private:
    benchmark::State& state_;
    std::string name_;
    std::uint64_t callsAtStart_;
};

}  // namespace veltrace::bench
