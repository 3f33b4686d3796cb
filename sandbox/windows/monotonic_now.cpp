// The real clock on Windows. MSVC's steady_clock::now() is inline and reads
// _Query_perf_counter, so virtual time reaches the plug-in through its imports (clock_imports.h).

#include "sandbox/game/virtual_clock.h"
#include "sandbox/windows/win32.h"

namespace sandbox::clock {

std::int64_t RealNanoseconds() noexcept {
    std::int64_t count = 0;
    std::int64_t frequency = 1;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    const std::int64_t whole = count / frequency;
    return whole * kNanosecondsPerSecond + (count % frequency) * kNanosecondsPerSecond / frequency;
}

}  // namespace sandbox::clock
