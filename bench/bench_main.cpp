// The frame-budget benchmarks: each case of the plug-in beside a baseline doing the least the same job
// needs, then a table of their ratios and of the heap allocations per call.
//
//   veltrace_bench [--table_markdown=FILE] [benchmark flags]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/bench_world.h"
#include "bench/ratio_table.h"

namespace veltrace::bench {
void RegisterDrawFrameBenchmarks();
void RegisterSettingsBenchmarks();
void RegisterCallbackBenchmarks();
void RegisterHostPathBenchmarks();
void RegisterNumberTextBenchmarks();
}  // namespace veltrace::bench

int main(int argc, char** argv) {
    using namespace veltrace::bench;
    constexpr const char* kMarkdownFlag = "--table_markdown=";
    std::string markdownPath;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], kMarkdownFlag, std::strlen(kMarkdownFlag)) == 0) {
            markdownPath = argv[i] + std::strlen(kMarkdownFlag);
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    // Before the host makes its GUI context, so every allocation of the GUI library is seen.
    InstallGuiAllocatorHooks();
    RegisterMeasuredAllocations();
    World();
    RegisterDrawFrameBenchmarks();
    RegisterSettingsBenchmarks();
    RegisterCallbackBenchmarks();
    RegisterHostPathBenchmarks();
    RegisterNumberTextBenchmarks();

    RatioTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::fputs(reporter.Table().c_str(), stdout);
    if (!markdownPath.empty()) {
        std::ofstream(markdownPath) << reporter.Markdown();
    }
    return reporter.AllBaselinesMatch() ? 0 : 1;
}
