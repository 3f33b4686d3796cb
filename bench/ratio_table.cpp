/*
 * Registers benchmarks under names built from a case and a side, collects per-call figures as
 * their runs are reported, and lays them out as a console table or as Markdown. The registered
 * name is the link: ReportRuns files figures under it, and Rows and SingleRows look the same
 * string up again. Registration has to come first, since the two order lists decide which rows
 * appear and in what order. Both printed forms take their cells from the same row builders, so a
 * new column has to be added to the rows and to both headers.
 */
#include "bench/ratio_table.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "bench/measured_call.h"

namespace veltrace::bench {
namespace {

constexpr const char* kPluginSide = "/plugin";
constexpr const char* kBaselineSide = "/baseline";
constexpr const char* kQueriesSide = "/baseline + host queries";

// Kept beside the figures because their map sorts by name and would lose the order of
// registration.
std::vector<std::string>& CaseOrder() {
    static std::vector<std::string> order;
    return order;
}

std::vector<std::string>& SingleOrder() {
    static std::vector<std::string> order;
    return order;
}

// The lambda owns copies of the name and body, since the library runs it long after registration
// has returned. Manual time means the library takes each iteration's time from what the run
// reports, not from its own clock around the loop.
void Register(const std::string& name, Body body) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, body = std::move(body)](benchmark::State& state) {
                                     // Built before the body and destroyed after it, so it spans
                                     // the whole run.
                                     const MeasuredRun run(state, name);
                                     body(state);
                                 })
        ->UseManualTime()
        // On a loaded machine the fastest repetition is the least disturbed one.
        ->ComputeStatistics(
            "min", [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); });
}

// A missing counter reads as zero, which callers must allow for before dividing by it.
double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
}

// Drawing is held to 10 % over its baseline, the callbacks to 20 %.
double TargetFor(const std::string& caseName) { return caseName.rfind("on", 0) == 0 ? 1.20 : 1.10; }

}  // namespace

void RegisterCase(const std::string& caseName, Body plugin, Body baseline, Body queries) {
    CaseOrder().push_back(caseName);
    Register(caseName + kPluginSide, std::move(plugin));
    Register(caseName + kBaselineSide, std::move(baseline));
    // An empty function tests false, so a case without this side registers two benchmarks and its
    // "vs+query" cell shows a dash.
    if (queries) {
        Register(caseName + kQueriesSide, std::move(queries));
    }
}

void RegisterSingle(const std::string& name, Body body) {
    SingleOrder().push_back(name);
    Register(name, std::move(body));
}

void RatioTableReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    int repetitions = 0;
    for (const Run& run : runs) {
        // The function name leaves out suffixes the library adds for options such as manual time,
        // so it equals the registered name. The entry is created here even if the run failed,
        // which lets Rows tell a failed case from one that never ran.
        Figures& figures = figures_[run.run_name.function_name];
        // An iteration is a batch of calls; the table speaks of one call.
        const double calls = std::max(CounterOf(run, "calls"), 1.0);
        // With 64 calls in an iteration, a median of 6400 ns is stored as 100 ns per call. Other
        // aggregates, such as the mean, are printed but not kept.
        if (run.run_type == Run::RT_Aggregate) {
            shown.push_back(run);
            if (run.aggregate_name == "median") {
                figures.medianNs = run.GetAdjustedRealTime() / calls;
            } else if (run.aggregate_name == "min") {
                figures.fastestNs = run.GetAdjustedRealTime() / calls;
            }
            // Aggregates must not reach the averaging below, or they would count as extra
            // repetitions.
            continue;
        }
        // Single repetitions of a repeated benchmark stay off the console unless they failed.
        if (run.repetitions <= 1 || run.error_occurred) {
            shown.push_back(run);
        }
        // Once set it stays set, so one failed repetition marks the whole benchmark.
        figures.failed = figures.failed || run.error_occurred;
        if (run.error_occurred) {
            continue;
        }
        // A lone run gets no aggregates from the library, so its time serves as both median and
        // fastest.
        if (run.repetitions <= 1) {
            figures.medianNs = figures.fastestNs = run.GetAdjustedRealTime() / calls;
        }
        // Averaged over the repetitions.
        ++repetitions;
        // A running mean: readings of 2 and then 4 give 0 + 2/1 = 2, then 2 + 2/2 = 3. The host
        // count is already per call, so it is not divided by the calls again.
        figures.allocs += (run.allocs_per_iter / calls - figures.allocs) / repetitions;
        figures.hostAllocs += (CounterOf(run, "host_allocs") - figures.hostAllocs) / repetitions;
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
}

// Null means no run was reported under that name. The pointer stays valid as later figures are
// added, because map nodes do not move.
const RatioTableReporter::Figures* RatioTableReporter::Find(const std::string& name) const {
    const auto found = figures_.find(name);
    return found == figures_.end() ? nullptr : &found->second;
}

// Looks at every benchmark, singles included, and is true when nothing ran.
bool RatioTableReporter::AllBaselinesMatch() const {
    return std::none_of(figures_.begin(), figures_.end(), [](const auto& entry) { return entry.second.failed; });
}

std::vector<std::vector<std::string>> RatioTableReporter::Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& caseName : CaseOrder()) {
        const Figures* plugin = Find(caseName + kPluginSide);
        const Figures* baseline = Find(caseName + kBaselineSide);
        if (plugin == nullptr || baseline == nullptr) {
            continue;  // filtered out
        }
        if (plugin->failed) {
            // Ten cells, as in a full row, because the console line reads indexes 0 to 9
            // unconditionally.
            rows.push_back({caseName, "-", "-", "-", "-", "-", "-", "-", "-", "baseline differs"});
            continue;
        }
        const Figures* queries = Find(caseName + kQueriesSide);
        const double target = TargetFor(caseName);
        // A plug-in at 115 ns over a baseline at 100 ns gives 1.15, which misses a target of 1.10
        // but meets 1.20.
        const double fastest = plugin->fastestNs / baseline->fastestNs;
        const bool slow = fastest > target;
        // One allocation in any repetition leaves the mean above zero and is enough to miss. Host
        // allocations do not affect the verdict.
        const bool allocates = plugin->allocs > 0.0;
        const char* verdict = slow && allocates ? "MISS (time, allocs)"
                              : slow            ? "MISS (time)"
                              : allocates       ? "MISS (allocs)"
                                                : "met";
        rows.push_back({caseName, fmt::format("{:.1f}", plugin->medianNs), fmt::format("{:.1f}", baseline->medianNs),
                        fmt::format("{:.3f}", plugin->medianNs / baseline->medianNs), fmt::format("{:.3f}", fastest),
                        fmt::format("{:.2f}", target),
                        queries != nullptr ? fmt::format("{:.3f}", plugin->medianNs / queries->medianNs) : "-",
                        fmt::format("{:.2f} ({:.2f})", plugin->allocs, baseline->allocs),
                        fmt::format("{:.2f}", plugin->hostAllocs), verdict});
    }
    return rows;
}

std::vector<std::vector<std::string>> RatioTableReporter::SingleRows() const {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& name : SingleOrder()) {
        // Singles left out by a filter have no figures and get no row.
        if (const Figures* figures = Find(name)) {
            rows.push_back({name, fmt::format("{:.1f}", figures->medianNs), fmt::format("{:.2f}", figures->allocs)});
        }
    }
    return rows;
}

std::string RatioTableReporter::Table() const {
    std::string out =
        "\nFrame budget: each case over its baseline. Time of one call: the median of the repetitions;\n"
        "\"fastest\" is the ratio of the fastest repetitions, the one the verdict goes by. Instruction counts,\n"
        "which no load disturbs: bench/callgrind_table.sh.\n";
    const auto line = [&out](const std::vector<std::string>& cells) {
        out += fmt::format("{:<44} {:>10} {:>10} {:>7} {:>7} {:>7} {:>9} {:>13} {:>9}  {}\n", cells[0], cells[1],
                           cells[2], cells[3], cells[4], cells[5], cells[6], cells[7], cells[8], cells[9]);
    };
    line({"case", "plugin ns", "base ns", "ratio", "fastest", "target", "vs+query", "allocs/call", "host/call",
          "verdict"});
    for (const auto& row : Rows()) {
        line(row);
    }
    out +=
        "vs+query: the plug-in over a baseline that also makes the host queries the plug-in must make.\n"
        "allocs/call: heap allocations per call on the measured side, plug-in (baseline in brackets);\n"
        "host/call: made by the host around the call (the hook's function name, passed by value).\n";
    const auto singles = SingleRows();
    if (!singles.empty()) {
        out += fmt::format("\n{:<44} {:>11} {:>13}\n", "benchmark", "ns", "allocs/call");
        for (const auto& row : singles) {
            out += fmt::format("{:<44} {:>11} {:>13}\n", row[0], row[1], row[2]);
        }
    }
    return out;
}

std::string RatioTableReporter::Markdown() const {
    std::string out =
        "| case | plug-in ns | baseline ns | ratio (median) | ratio (fastest) | target | ratio over baseline + host "
        "queries | allocations per call, plug-in (baseline) | host allocations per call | verdict |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const auto& row : Rows()) {
        // The joined cells fill the header's ten columns in order, so both must change together.
        out += fmt::format("| {} |\n", fmt::join(row, " | "));
    }
    const auto singles = SingleRows();
    if (!singles.empty()) {
        out += "\n| benchmark | ns | allocations per call |\n|---|---:|---:|\n";
        for (const auto& row : singles) {
            out += fmt::format("| {} |\n", fmt::join(row, " | "));
        }
    }
    return out;
}

}  // namespace veltrace::bench
