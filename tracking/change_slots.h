#pragma once

#include <cstddef>

// Where each row's change lives in the plug-in's `changes`, in the rows' order on screen.
inline constexpr std::size_t kStreakSlot = 0;
inline constexpr std::size_t kWinsSlot = 1;
inline constexpr std::size_t kLossesSlot = 2;
inline constexpr std::size_t kRatingSlot = 3;
