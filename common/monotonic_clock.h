#pragma once

#include <chrono>
#include <cstdint>

namespace veltrace {

// Nanoseconds on the platform's steady clock: pop-up stamps, frame times, commands in flight.
inline std::int64_t MonotonicNanoseconds() noexcept {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace veltrace
