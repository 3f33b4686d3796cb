#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace veltrace::bench {

// One line of the table: a case, its plug-in and baseline times, their ratio and allocations.
struct PairRow {
    std::string caseName;
    double pluginNs = 0.0;       // one call: median over the repetitions
    double baselineNs = 0.0;
    double pluginMinNs = 0.0;    // one call: the fastest repetition
    double baselineMinNs = 0.0;
    double queriesNs = 0.0;      // the baseline with the plug-in's host queries (0 when not measured)
    double pluginAllocs = 0.0;   // per call, on the plug-in's side
    double baselineAllocs = 0.0;
    double hostAllocs = 0.0;     // per call, made by the host around the plug-in's call
    double target = 0.0;
    bool baselineMismatch = false;

    double Ratio() const { return pluginNs / baselineNs; }
    double MinRatio() const { return pluginMinNs / baselineMinNs; }
    double QueriesRatio() const { return queriesNs > 0.0 ? pluginNs / queriesNs : 0.0; }
    // Judged on the fastest repetitions: on a loaded machine they are the least disturbed.
    bool Met() const { return !baselineMismatch && MinRatio() <= target && pluginAllocs == 0.0; }
};

struct HostRow {
    std::string name;
    double ns = 0.0;
    double allocs = 0.0;
};

// Shows only the aggregates of each benchmark as they come, and keeps every run for the table.
class RatioTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    std::vector<PairRow> Pairs() const;
    std::vector<HostRow> HostRows() const;

private:
    struct Sample {
        std::string name;
        double ns = 0.0;
        double allocs = 0.0;
        double hostAllocs = 0.0;
    };
    std::vector<Sample> samples_;
    std::vector<std::string> order_;
};

std::string FormatTable(const std::vector<PairRow>& pairs, const std::vector<HostRow>& host);
std::string FormatMarkdown(const std::vector<PairRow>& pairs, const std::vector<HostRow>& host);

}  // namespace veltrace::bench
