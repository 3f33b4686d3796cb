/*
 * Turns clock stamps into elapsed seconds, and those into the slide and fade factors of a pop-up,
 * and clears the session's changes when the period ends.
 */
#include "overlay/popup_timing.h"

namespace veltrace::overlay {
namespace {

constexpr double kFadeStartSeconds = 4.0;

// Caps the top only; negative values pass through.
float AtMostOne(double v) noexcept {
    const auto narrow = static_cast<float>(v);
    return 1.0f < narrow ? 1.0f : narrow;
}

}  // namespace

double ElapsedSeconds(std::int64_t now, std::int64_t since) noexcept {
    // Wrapping subtraction: a stamp from a clock far away must not be undefined behaviour.
    const auto difference = static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(since));
    return static_cast<double>(difference) / 1e9;
}

bool PopupPeriodOver(double elapsed, std::int32_t popupSeconds) noexcept {
    return elapsed > static_cast<double>(popupSeconds);
}

PopupFactors PopupFactorsAt(double elapsed, float slideInSeconds, float fadeOutSeconds) noexcept {
    PopupFactors factors;
    factors.slide = AtMostOne(elapsed / static_cast<double>(slideInSeconds));
    // With a fade-out of 2 s, 3 s elapsed gives 1.5, capped to 1; 5 s gives 0.5; 7 s gives -0.5,
    // which AlphaByte turns into 0.
    factors.fade = AtMostOne(1.0 - (elapsed - kFadeStartSeconds) / static_cast<double>(fadeOutSeconds));
    return factors;
}

void EndPopupPeriod(Session& session) noexcept {
    session.showChanges = false;
    session.changes = {};
}

}  // namespace veltrace::overlay
