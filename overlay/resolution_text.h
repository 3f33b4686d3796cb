#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrace::overlay {

struct ScreenResolution {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Reads a resolution text such as "1920x1080". The first lower-case x splits width from height;
// without one the whole text gives both. Each part reads like a signed 32-bit decimal: leading
// white space, one optional sign, then digits up to the first non-digit. Empty if either part
// has no digits or leaves the 32-bit range.
std::optional<ScreenResolution> ParseResolutionText(std::string_view text) noexcept;

}  // namespace veltrace::overlay
