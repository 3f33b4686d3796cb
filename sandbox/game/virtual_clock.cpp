#include "sandbox/game/virtual_clock.h"

#include <time.h>

#include <atomic>
#include <chrono>

namespace sandbox::clock {

namespace {
std::atomic<bool> virtualTime{false};
std::atomic<std::int64_t> virtualNow{0};

std::int64_t RealNanoseconds() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}
}  // namespace

void UseRealTime() noexcept { virtualTime.store(false); }

void UseVirtualTime(std::int64_t startNanoseconds) noexcept {
    virtualNow.store(startNanoseconds);
    virtualTime.store(true);
}

bool IsVirtual() noexcept { return virtualTime.load(); }

void SetNanoseconds(std::int64_t nanoseconds) noexcept { virtualNow.store(nanoseconds); }

void AdvanceNanoseconds(std::int64_t nanoseconds) noexcept { virtualNow.fetch_add(nanoseconds); }

std::int64_t Nanoseconds() noexcept { return virtualTime.load() ? virtualNow.load() : RealNanoseconds(); }

}  // namespace sandbox::clock

// Takes the place of the C++ runtime's definition for the whole process (see virtual_clock.h).
std::chrono::steady_clock::time_point std::chrono::steady_clock::now() noexcept {
    return time_point(std::chrono::nanoseconds(sandbox::clock::Nanoseconds()));
}
