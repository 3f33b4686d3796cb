#include "sandbox/game/virtual_clock.h"

#include <atomic>
#include <chrono>

#include "host/platform/monotonic_clock.h"

namespace sandbox::clock {

namespace {
std::atomic<bool> virtualTime{false};
std::atomic<std::int64_t> virtualNow{0};
}  // namespace

void UseRealTime() noexcept { virtualTime.store(false); }

void UseVirtualTime(std::int64_t startNanoseconds) noexcept {
    virtualNow.store(startNanoseconds);
    virtualTime.store(true);
}

bool IsVirtual() noexcept { return virtualTime.load(); }

void SetNanoseconds(std::int64_t nanoseconds) noexcept { virtualNow.store(nanoseconds); }

void AdvanceNanoseconds(std::int64_t nanoseconds) noexcept { virtualNow.fetch_add(nanoseconds); }

}  // namespace sandbox::clock

namespace veltrace::platform {

std::int64_t MonotonicNanoseconds() noexcept {
    if (sandbox::clock::virtualTime.load()) {
        return sandbox::clock::virtualNow.load();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace veltrace::platform
