#pragma once

#include <imgui.h>

namespace veltrace::test {

// The pop-ups' colours as a draw list packs them, alpha left out: good news green, bad news red.
inline constexpr ImU32 kPopupGreen = 0x00FF00u;
inline constexpr ImU32 kPopupRed = 0x0000FFu;

}  // namespace veltrace::test
