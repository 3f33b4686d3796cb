/*
 * Replaces the global operator new and delete with versions that count each allocation and then
 * use the C heap, and gives Dear ImGui an allocator pair with a counter of its own.
 * AllocationsSoFar reads both counters, and callers subtract two readings to learn what happened
 * in between. A separate total grows only by what CountMeasuredAllocations is handed, and the
 * memory manager reports how much that total rose between Start and Stop.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>
#include <imgui.h>

namespace veltrace::bench {
namespace {

// Atomic because operator new may run on any thread. Relaxed order is enough, as the counters
// guard no other data.
std::atomic<std::uint64_t> newCalls{0};
std::atomic<std::uint64_t> guiAllocs{0};
// Not atomic, so adding to it and reading it in the manager must not happen on two threads at
// once.
std::uint64_t measuredAllocs = 0;

class MeasuredAllocationManager final : public benchmark::MemoryManager {
public:
    void Start() override { start_ = measuredAllocs; }
    // The total is never reset, so a run is the difference: 100 at Start and 164 at Stop reports
    // 64.
    void Stop(Result& result) override { result.num_allocs = static_cast<std::int64_t>(measuredAllocs - start_); }
    // Google Benchmark 1.7 still declares the old form pure virtual.
    void Stop(Result* result) override { Stop(*result); }

private:
    std::uint64_t start_ = 0;
};

// Goes straight to malloc and not through operator new, so a GUI allocation is counted once and
// Total() can add both counters.
void* CountedGuiAlloc(std::size_t size, void*) {
    guiAllocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void GuiFree(void* block, void*) { std::free(block); }

void* CountedNew(std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the loop below would take for exhausted memory, while
    // operator new must return a real pointer even for size 0.
    if (size == 0) {
        size = 1;
    }
    for (;;) {
        if (void* block = std::malloc(size)) {
            return block;
        }
        // The handler may free memory, install another handler or throw. The loop therefore ends
        // with a block, an exception from the handler, or bad_alloc once no handler is set.
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* CountedAlignedNew(std::size_t size, std::align_val_t alignment) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // Size 40 at alignment 32 gives (40 + 31) / 32 * 32 = 64. Size 0 rounds to 0 and asks for one
    // whole alignment unit instead.
    if (void* block = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

AllocationCount AllocationsSoFar() noexcept {
    return {newCalls.load(std::memory_order_relaxed), guiAllocs.load(std::memory_order_relaxed)};
}

void InstallGuiAllocatorHooks() { ImGui::SetAllocatorFunctions(CountedGuiAlloc, GuiFree, nullptr); }

void CountMeasuredAllocations(std::uint64_t allocations) noexcept { measuredAllocs += allocations; }

void RegisterMeasuredAllocations() {
    // Static because the library keeps the pointer and uses it during the later runs.
    static MeasuredAllocationManager manager;
    benchmark::RegisterMemoryManager(&manager);
}

}  // namespace veltrace::bench

// The replaceable global allocation functions; the shared libraries of the process bind to these too.
void* operator new(std::size_t size) { return veltrace::bench::CountedNew(size); }
void* operator new[](std::size_t size) { return veltrace::bench::CountedNew(size); }
// A throw must not leave a noexcept function, or the process would terminate, so bad_alloc and
// whatever a new handler throws become null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return veltrace::bench::CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return veltrace::bench::CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return veltrace::bench::CountedAlignedNew(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return veltrace::bench::CountedAlignedNew(size, alignment);
}
// Blocks from malloc and aligned_alloc are both released with free, so every form of delete can
// ignore the size and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
