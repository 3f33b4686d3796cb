/*
 * Holds the state that registered benchmarks share in function-local statics, each built on first
 * use, and turns one run's samples into per-call counters, then hands the call count to the
 * instruction dump.
 */
#include "bench/pair_registry.h"

#include <algorithm>
#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELTRACE_BENCH_CALLGRIND 1
#endif

namespace veltrace::bench {

std::set<std::string>& BaselineMismatches() {
    static std::set<std::string> mismatches;
    return mismatches;
}

std::vector<std::string>& CaseOrder() {
    static std::vector<std::string> order;
    return order;
}

std::string& CurrentBenchmark() {
    static std::string name;
    return name;
}

void DumpInstructionProfile(std::uint64_t calls) {
#ifdef VELTRACE_BENCH_CALLGRIND
    // Under callgrind, one profile dump per run of a benchmark, named after it; bench/callgrind_table.sh
    // turns the dumps and these lines into instructions per call.
    if (RUNNING_ON_VALGRIND) {
        // The dump is labelled with the name Register stored before the body ran, and the line
        // below repeats it so the two can be matched.
        CALLGRIND_DUMP_STATS_AT(CurrentBenchmark().c_str());
        std::fprintf(stderr, "measured-calls\t%s\t%llu\n", CurrentBenchmark().c_str(),
                     static_cast<unsigned long long>(calls));
    }
#else
    (void)calls;
#endif
}

void ReportSamples(benchmark::State& state, CallSamples& samples, double hostAllocations) {
    // At least one, so a run with no measured calls divides by 1 instead of zero.
    const double calls = static_cast<double>(std::max<std::uint64_t>(samples.Calls(), 1));
    state.counters["call_ns"] = samples.MedianNs();
    state.counters["allocs"] = static_cast<double>(samples.Allocations()) / calls;
    state.counters["host_allocs"] = hostAllocations / calls;
    DumpInstructionProfile(samples.Calls());
}

}  // namespace veltrace::bench
