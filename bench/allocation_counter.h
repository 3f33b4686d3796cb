#pragma once

#include <cstdint>

// Counts heap allocations made by this process: every global operator new, and every allocation
// Dear ImGui makes through its allocator hooks. Install the hooks before the first GUI context.
namespace veltrace::bench {

struct AllocationCount {
    std::uint64_t newCalls = 0;   // global operator new, every form
    std::uint64_t guiAllocs = 0;  // Dear ImGui's allocator hook

    std::uint64_t Total() const noexcept { return newCalls + guiAllocs; }
};

AllocationCount AllocationsSoFar() noexcept;

// Routes Dear ImGui's allocations through the counter (ImGui::SetAllocatorFunctions).
void InstallGuiAllocatorHooks();

// Allocations made inside measured calls (bench/measured_call.h adds them up).
void CountMeasuredAllocations(std::uint64_t allocations) noexcept;

// Registers Google Benchmark's memory manager, which reports the allocations made inside measured
// calls during its run of each benchmark: set-up, warm-up and the host's work around a call stay out.
void RegisterMeasuredAllocations();

// Allocations made between construction and Taken().
class AllocationWindow {
public:
    AllocationWindow() noexcept : start_(AllocationsSoFar()) {}
    std::uint64_t Taken() const noexcept { return AllocationsSoFar().Total() - start_.Total(); }

private:
    AllocationCount start_;
};

}  // namespace veltrace::bench
