#pragma once

#include <cstdint>

namespace veltrace::platform {

// Nanoseconds on the host's monotonic clock. The sandbox can run it on scripted virtual time.
std::int64_t MonotonicNanoseconds() noexcept;

}  // namespace veltrace::platform
