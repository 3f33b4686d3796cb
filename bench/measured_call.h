#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "bench/allocation_counter.h"

namespace veltrace::bench {

// Every measured call goes through this one function, so an instruction profile (callgrind with
// --toggle-collect on it) sees exactly the measured work, plug-in and baseline alike.
// `calls` says how many calls of the measured code one invocation makes.
void MeasuredCall(void (*call)(void*), void* context, std::uint64_t calls);

// How many measured calls this process made, for turning a profile's total into a cost per call.
std::uint64_t MeasuredCalls() noexcept;

// What reading the clock twice costs, taken off every sample.
double ClockOverheadNs();

// Times and counts each measured call on its own. On a shared machine the median of single calls is
// what the code costs; the mean mostly says how often the scheduler took the processor away.
class CallSamples {
public:
    // One sample of `batch` calls in a row, for calls too short for the clock to see one by one.
    // call(i) makes the i-th call of the batch.
    template <typename Call>
    void Take(Call& call, int batch = 1) {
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
        const auto start = std::chrono::steady_clock::now();
        MeasuredCall([](void* context) { (*static_cast<decltype(invoke)*>(context))(); }, &invoke,
                     static_cast<std::uint64_t>(batch));
        const auto stop = std::chrono::steady_clock::now();
        allocations_ += allocations.Taken();
        calls_ += static_cast<std::uint64_t>(batch);
        nanoseconds_.push_back(
            (std::chrono::duration<double, std::nano>(stop - start).count() - ClockOverheadNs()) / batch);
    }

    double MedianNs();
    std::uint64_t Allocations() const noexcept { return allocations_; }
    std::uint64_t Calls() const noexcept { return calls_; }

private:
    std::vector<double> nanoseconds_;
    std::uint64_t allocations_ = 0;
    std::uint64_t calls_ = 0;
};

}  // namespace veltrace::bench
