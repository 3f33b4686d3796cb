#pragma once

#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/measured_call.h"

namespace veltrace::bench {

// Benchmarks come in pairs, "<case>/plugin" and "<case>/baseline", so the table can put the plug-in's
// cost over the least the same job needs.
inline constexpr const char* kPluginSide = "plugin";
inline constexpr const char* kBaselineSide = "baseline";
// Optional: the baseline plus the host queries the plug-in is bound to make; what the plug-in costs
// beyond it is its own logic.
inline constexpr const char* kQueriesSide = "baseline + host queries";

// The cases in the order they were registered, which is the order of the table.
std::vector<std::string>& CaseOrder();

// Cases whose hand-written baseline did not draw what the plug-in drew; their ratio means nothing.
std::set<std::string>& BaselineMismatches();

// The benchmark running now, as registered.
std::string& CurrentBenchmark();

// Registers one benchmark, "<name>/<side>" (or plain name when side is empty), that knows its name.
template <typename Body>
benchmark::internal::Benchmark* Register(const std::string& name, const char* side, Body body) {
    const std::string full = side[0] == '\0' ? name : name + "/" + side;
    return benchmark::RegisterBenchmark(full.c_str(), [full, body](benchmark::State& state) {
        CurrentBenchmark() = full;
        body(state);
    });
}

// Sets the counters every benchmark reports: `call_ns`, the median time of one measured call;
// `allocs`, heap allocations per call on the measured side (the plug-in's call, or the baseline's);
// `host_allocs`, per call, made by the host around it.
void ReportSamples(benchmark::State& state, CallSamples& samples, double hostAllocations = 0.0);

// Under valgrind's callgrind: dumps the instructions counted since the last dump, with the number of
// measured calls they belong to. Does nothing otherwise.
void DumpInstructionProfile(std::uint64_t calls);

}  // namespace veltrace::bench
