#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace veltrace::bench {

using Body = std::function<void(benchmark::State&)>;

// A case of the table: "<case>/plugin" beside "<case>/baseline", the least the same job needs, and
// optionally "<case>/baseline + host queries", the baseline plus the host queries the plug-in is bound
// to make (what the plug-in costs beyond it is its own logic). Registered in table order.
void RegisterCase(const std::string& caseName, Body plugin, Body baseline, Body queries = nullptr);

// A benchmark of its own, listed under the table (the host's paths, the number texts).
void RegisterSingle(const std::string& name, Body body);

// Shows only the aggregates of each benchmark as they come, keeps what the table needs of every run,
// then prints each case over its baseline. A plug-in side that stopped with an error (its baseline
// does not draw what it draws) fails the table.
class RatioTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    std::string Table() const;
    std::string Markdown() const;
    bool AllBaselinesMatch() const;

private:
    struct Figures {
        double medianNs = 0.0;    // one call: the median of the repetitions
        double fastestNs = 0.0;   // one call: the fastest repetition
        double allocs = 0.0;      // per call, inside the measured call (the memory manager's run)
        double hostAllocs = 0.0;  // per call, made by the host around it
        bool failed = false;
    };
    std::vector<std::vector<std::string>> Rows() const;
    std::vector<std::vector<std::string>> SingleRows() const;
    const Figures* Find(const std::string& name) const;

    std::map<std::string, Figures> figures_;
};

}  // namespace veltrace::bench
