#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where each count's change lives in Session::changes. The overlay's rows name the slot they show
// (overlay/overlay_rows.h); a new count takes the next slot and raises kSlotCount.
inline constexpr std::size_t kStreakSlot = 0;
inline constexpr std::size_t kWinsSlot = 1;
inline constexpr std::size_t kLossesSlot = 2;
inline constexpr std::size_t kRatingSlot = 3;
inline constexpr std::size_t kSlotCount = 4;

// The plug-in's session at one moment: what the callbacks count and what a frame draws. It travels
// between threads as its bytes (session_hand_over.h), so a field added here needs nothing more there.
struct Session {
    std::int32_t winStreak = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    float currentMmr = 0.0f;
    bool gameEnded = false;
    bool showChanges = false;
    std::int64_t changesShownAt = 0;
    std::array<float, kSlotCount> changes{};
};
