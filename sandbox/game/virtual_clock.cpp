/*
 * Holds a process-wide switch and a nanosecond counter in atomics. Nanoseconds() answers from the
 * counter while the switch is on, else from the system's monotonic clock.
 */
#include "sandbox/game/virtual_clock.h"

#include <atomic>
#include <chrono>

namespace sandbox::clock {

namespace {
std::atomic<bool> virtualTime{false};
std::atomic<std::int64_t> virtualNow{0};
}  // namespace

void UseRealTime() noexcept { virtualTime.store(false); }

void UseVirtualTime(std::int64_t startNanoseconds) noexcept {
    // The start goes in before the switch, so a reader that sees the switch turn on does not get
    // an older count.
    virtualNow.store(startNanoseconds);
    virtualTime.store(true);
}

bool IsVirtual() noexcept { return virtualTime.load(); }

void SetNanoseconds(std::int64_t nanoseconds) noexcept { virtualNow.store(nanoseconds); }

void AdvanceNanoseconds(std::int64_t nanoseconds) noexcept { virtualNow.fetch_add(nanoseconds); }

std::int64_t Nanoseconds() noexcept { return virtualTime.load() ? virtualNow.load() : RealNanoseconds(); }

}  // namespace sandbox::clock
