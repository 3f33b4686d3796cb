#include "bench/measured_call.h"

namespace veltrace::bench {
namespace {

std::uint64_t calls = 0;

double Median(std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

[[gnu::noinline]] void MeasuredCall(void (*call)(void*), void* context, std::uint64_t count) {
    calls += count;
    call(context);
}

std::uint64_t MeasuredCalls() noexcept { return calls; }

double ClockOverheadNs() {
    static const double overhead = [] {
        std::vector<double> samples;
        for (int i = 0; i < 20000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const auto stop = std::chrono::steady_clock::now();
            samples.push_back(std::chrono::duration<double, std::nano>(stop - start).count());
        }
        return Median(samples);
    }();
    return overhead;
}

double CallSamples::MedianNs() { return std::max(0.0, Median(nanoseconds_)); }

}  // namespace veltrace::bench
