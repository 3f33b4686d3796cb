#pragma once

#include <cstdint>

#include "plugin/veltrace.h"

namespace veltrace::overlay {

// Seconds from a clock stamp to a later reading, both in nanoseconds.
double ElapsedSeconds(std::int64_t now, std::int64_t since) noexcept;

// A period ends only once strictly more than its length has passed.
bool PopupPeriodOver(double elapsed, std::int32_t popupSeconds) noexcept;

// Slide (0 to 1 over slideInSeconds) and fade (1 until 4 s, then down over fadeOutSeconds), each
// capped at 1.
PopupFactors PopupFactorsAt(double elapsed, float slideInSeconds, float fadeOutSeconds) noexcept;

// The end of a pop-up period: the flag lowered and all four slots back to 0.
void EndPopupPeriod(Session& session) noexcept;

}  // namespace veltrace::overlay
