#include "bench/ratio_table.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "bench/pair_registry.h"

namespace veltrace::bench {
namespace {

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double value : values) {
        sum += value;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Drawing is held to 10 % over its baseline, the callbacks to 20 %.
double TargetFor(const std::string& caseName) { return caseName.rfind("on", 0) == 0 ? 1.20 : 1.10; }

std::string Verdict(const PairRow& row) {
    if (row.baselineMismatch) {
        return "baseline differs";
    }
    if (row.MinRatio() > row.target && row.pluginAllocs > 0.0) {
        return "MISS (time, allocs)";
    }
    if (row.MinRatio() > row.target) {
        return "MISS (time)";
    }
    if (row.pluginAllocs > 0.0) {
        return "MISS (allocs)";
    }
    return "met";
}

std::string QueriesText(const PairRow& row) {
    return row.queriesNs > 0.0 ? fmt::format("{:.3f}", row.QueriesRatio()) : std::string("-");
}

}  // namespace

void RatioTableReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) {
            shown.push_back(run);
        }
        if (run.run_type != Run::RT_Iteration || run.error_occurred) {
            continue;
        }
        const std::string& name = run.run_name.function_name;
        if (std::find(order_.begin(), order_.end(), name) == order_.end()) {
            order_.push_back(name);
        }
        samples_.push_back({name, CounterOf(run, "call_ns"), CounterOf(run, "allocs"), CounterOf(run, "host_allocs")});
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
}

std::vector<PairRow> RatioTableReporter::Pairs() const {
    std::map<std::string, std::vector<const Sample*>> byName;
    for (const Sample& sample : samples_) {
        byName[sample.name].push_back(&sample);
    }
    const auto collect = [&](const std::string& name, double Sample::*field) {
        std::vector<double> values;
        for (const Sample* sample : byName[name]) {
            values.push_back(sample->*field);
        }
        return values;
    };
    std::vector<PairRow> rows;
    for (const std::string& caseName : CaseOrder()) {
        PairRow row;
        row.caseName = caseName;
        const std::string name = caseName + "/" + kPluginSide;
        const std::string baseline = row.caseName + "/" + kBaselineSide;
        if (byName.count(name) == 0 || byName.count(baseline) == 0) {
            continue;
        }
        const auto pluginNs = collect(name, &Sample::ns);
        const auto baselineNs = collect(baseline, &Sample::ns);
        const std::string queries = row.caseName + "/" + kQueriesSide;
        if (byName.count(queries) > 0) {
            row.queriesNs = Median(collect(queries, &Sample::ns));
        }
        row.pluginNs = Median(pluginNs);
        row.baselineNs = Median(baselineNs);
        row.pluginMinNs = *std::min_element(pluginNs.begin(), pluginNs.end());
        row.baselineMinNs = *std::min_element(baselineNs.begin(), baselineNs.end());
        row.pluginAllocs = Mean(collect(name, &Sample::allocs));
        row.baselineAllocs = Mean(collect(baseline, &Sample::allocs));
        row.hostAllocs = Mean(collect(name, &Sample::hostAllocs));
        row.target = TargetFor(row.caseName);
        row.baselineMismatch = BaselineMismatches().count(row.caseName) > 0;
        rows.push_back(row);
    }
    return rows;
}

std::vector<HostRow> RatioTableReporter::HostRows() const {
    std::vector<HostRow> rows;
    for (const std::string& name : order_) {
        if (name.rfind("host: ", 0) != 0) {
            continue;
        }
        std::vector<double> ns;
        std::vector<double> allocs;
        for (const Sample& sample : samples_) {
            if (sample.name == name) {
                ns.push_back(sample.ns);
                allocs.push_back(sample.hostAllocs);
            }
        }
        rows.push_back({name.substr(6), Median(ns), Mean(allocs)});
    }
    return rows;
}

std::string FormatTable(const std::vector<PairRow>& pairs, const std::vector<HostRow>& host) {
    std::string out =
        "\nFrame budget: each case over its baseline. Time of one call: the median of single calls in each\n"
        "repetition, then the median of the repetitions; \"fastest\" is the ratio of the fastest repetitions, the\n"
        "one the verdict goes by. Instruction counts, which no load disturbs: bench/callgrind_table.sh.\n";
    out += fmt::format("{:<44} {:>10} {:>10} {:>7} {:>7} {:>7} {:>9} {:>13} {:>9}  {}\n", "case", "plugin ns",
                       "base ns", "ratio", "fastest", "target", "vs+query", "allocs/call", "host/call", "verdict");
    for (const PairRow& row : pairs) {
        out += fmt::format(
            "{:<44} {:>10.1f} {:>10.1f} {:>7.3f} {:>7.3f} {:>7.2f} {:>9} {:>6.2f} ({:>4.2f}) {:>9.2f}  {}\n",
            row.caseName, row.pluginNs, row.baselineNs, row.Ratio(), row.MinRatio(), row.target,
            QueriesText(row), row.pluginAllocs, row.baselineAllocs, row.hostAllocs, Verdict(row));
    }
    out += "vs+query: the plug-in over a baseline that also makes the host queries the plug-in must make.\n";
    out += "allocs/call: heap allocations per call on the measured side, plug-in (baseline in brackets);\n"
           "host/call: made by the host around the call (the hook's function name, passed by value).\n";
    if (!host.empty()) {
        out += fmt::format("\n{:<44} {:>11} {:>13}\n", "host path, plug-in included", "ns", "allocs/call");
        for (const HostRow& row : host) {
            out += fmt::format("{:<44} {:>11.1f} {:>13.2f}\n", row.name, row.ns, row.allocs);
        }
    }
    return out;
}

std::string FormatMarkdown(const std::vector<PairRow>& pairs, const std::vector<HostRow>& host) {
    std::string out =
        "| case | plug-in ns | baseline ns | ratio (median) | ratio (fastest) | target | ratio over baseline + host "
        "queries | allocations per call, plug-in (baseline) | host allocations per call | verdict |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const PairRow& row : pairs) {
        out += fmt::format("| {} | {:.1f} | {:.1f} | {:.3f} | {:.3f} | {:.2f} | {} | {:.2f} ({:.2f}) | {:.2f} | {} |\n",
                           row.caseName, row.pluginNs, row.baselineNs, row.Ratio(), row.MinRatio(), row.target,
                           QueriesText(row), row.pluginAllocs, row.baselineAllocs, row.hostAllocs, Verdict(row));
    }
    if (!host.empty()) {
        out += "\n| host path, plug-in included | ns | allocations per call |\n|---|---:|---:|\n";
        for (const HostRow& row : host) {
            out += fmt::format("| {} | {:.1f} | {:.2f} |\n", row.name, row.ns, row.allocs);
        }
    }
    return out;
}

}  // namespace veltrace::bench
