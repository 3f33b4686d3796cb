#pragma once

#include <cstdint>

// The process's steady clock, on real or scripted time.
//
// The plug-in reads std::chrono::steady_clock like any program and imports nothing of ours for it.
// This library defines that clock's now() itself; every module of a sandbox process (the program,
// the tests, a plug-in it loads) finds that definition before the C++ runtime's, since the runtime
// comes after this library in the program's load order. On real time it reads CLOCK_MONOTONIC, as
// the runtime would; on virtual time every steady_clock reading in the process is the scripted one,
// so the sandbox's own real-time waits (the window program) run only while the clock is real.
namespace sandbox::clock {

void UseRealTime() noexcept;
void UseVirtualTime(std::int64_t startNanoseconds) noexcept;
bool IsVirtual() noexcept;
void SetNanoseconds(std::int64_t nanoseconds) noexcept;
void AdvanceNanoseconds(std::int64_t nanoseconds) noexcept;
// What steady_clock reads now, in nanoseconds.
std::int64_t Nanoseconds() noexcept;
// The system's monotonic clock, whatever time the process is on (one form for each platform).
std::int64_t RealNanoseconds() noexcept;

inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// Virtual time for as long as it lives, real time again afterwards: left on, it would make every
// later steady-clock reading of the process, timed waits included, the scripted one.
class VirtualTimeScope {
public:
    explicit VirtualTimeScope(std::int64_t startNanoseconds) noexcept { UseVirtualTime(startNanoseconds); }
    ~VirtualTimeScope() { UseRealTime(); }
    VirtualTimeScope(const VirtualTimeScope&) = delete;
    VirtualTimeScope& operator=(const VirtualTimeScope&) = delete;
};

}  // namespace sandbox::clock
