// The real clock on Linux, and the seam that puts virtual time under every module's steady clock.

#include <time.h>

#include <chrono>

#include "sandbox/game/virtual_clock.h"

namespace sandbox::clock {

std::int64_t RealNanoseconds() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace sandbox::clock

// Takes the place of the C++ runtime's definition for the whole process (see virtual_clock.h).
std::chrono::steady_clock::time_point std::chrono::steady_clock::now() noexcept {
    return time_point(std::chrono::nanoseconds(sandbox::clock::Nanoseconds()));
}
