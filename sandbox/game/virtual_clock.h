#pragma once

#include <cstdint>

// Process-wide switch for veltrace::platform::MonotonicNanoseconds(): real steady time or scripted time.
namespace sandbox::clock {

void UseRealTime() noexcept;
void UseVirtualTime(std::int64_t startNanoseconds) noexcept;
bool IsVirtual() noexcept;
void SetNanoseconds(std::int64_t nanoseconds) noexcept;
void AdvanceNanoseconds(std::int64_t nanoseconds) noexcept;

inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

}  // namespace sandbox::clock
