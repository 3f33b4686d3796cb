#pragma once

#include <array>
#include <cstdint>

#include "tracking/popup_period.h"

// Everything one frame draws, read at one moment between two updates of the game thread.
struct SessionSnapshot {
    std::int32_t winStreak = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    float currentMmr = 0.0f;
    std::int64_t changesShownAt = 0;
    std::uint64_t periodWord = 0;
    std::array<float, 4> changes{};

    bool showChanges() const noexcept { return PopupPeriod::RunningIn(periodWord); }
};
