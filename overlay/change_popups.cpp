#include "overlay/change_popups.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace veltrace::overlay {
namespace {

constexpr double kFadeStartSeconds = 4.0;
// Good news green, bad news red, in the GUI's packed colour (red in the lowest byte).
constexpr ImU32 kGreen = 0x0000FF00u;
constexpr ImU32 kRed = 0x000000FFu;

float AtMostOne(double v) noexcept {
    const auto narrow = static_cast<float>(v);
    return 1.0f < narrow ? 1.0f : narrow;
}

}  // namespace

double ElapsedSeconds(std::int64_t now, std::int64_t since) noexcept {
    // Wrapping subtraction: a stamp from a clock far away must not be undefined behaviour.
    const auto difference =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(since));
    return static_cast<double>(difference) / 1e9;
}

bool PopupPeriodOver(double elapsed, std::int32_t popupSeconds) noexcept {
    return elapsed > static_cast<double>(popupSeconds);
}

PopupFactors PopupFactorsAt(double elapsed, float slideInSeconds, float fadeOutSeconds) noexcept {
    PopupFactors factors;
    factors.slide = AtMostOne(elapsed / static_cast<double>(slideInSeconds));
    factors.fade = AtMostOne(1.0 - (elapsed - kFadeStartSeconds) / static_cast<double>(fadeOutSeconds));
    return factors;
}

void EndPopupPeriod(Session& session) noexcept {
    session.showChanges = false;
    session.changes = {};
}

PopupStep TimePopups(Session& moment, std::int64_t now, const PopupDurations& durations) noexcept {
    PopupStep step;
    if (!moment.showChanges) {
        return step;
    }
    const double elapsed = ElapsedSeconds(now, moment.changesShownAt);
    if (PopupPeriodOver(elapsed, durations.popupSeconds)) {
        EndPopupPeriod(moment);
        step.ended = true;
        return step;
    }
    step.factors = PopupFactorsAt(elapsed, durations.slideInSeconds, durations.fadeOutSeconds);
    return step;
}

ImU32 AlphaByte(float fade) noexcept {
    const float scaled = fade * 255.0f;
    // NaN and anything out of the byte's range stay inside it instead of overflowing the cast.
    if (!(scaled > 0.0f)) {
        return 0;
    }
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<ImU32>(scaled);
}

std::optional<PopupLabel> PopupLabelFor(GoodNews goodNews, float value, float fade) noexcept {
    if (value == 0.0f) {
        return std::nullopt;
    }
    const bool negative = value < 0.0f;
    const bool good = goodNews == GoodNews::Drop ? negative : !negative;
    PopupLabel label;
    label.text = ChangeText(value);
    label.colour = (AlphaByte(fade) << IM_COL32_A_SHIFT) | (good ? kGreen : kRed);
    return label;
}

}  // namespace veltrace::overlay
