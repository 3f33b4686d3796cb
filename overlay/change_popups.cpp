#include "overlay/change_popups.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

#include "overlay/overlay_layout.h"
#include "plugin/monotonic_clock.h"
#include "plugin/veltrace.h"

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

std::optional<PopupLabel> PopupLabelFor(int slot, float value, float fade) noexcept {
    if (value == 0.0f) {
        return std::nullopt;
    }
    const bool negative = value < 0.0f;
    const bool good = (slot == static_cast<int>(kLossesSlot)) ? negative : !negative;
    PopupLabel label;
    label.text = ChangeText(value);
    label.colour = (AlphaByte(fade) << IM_COL32_A_SHIFT) | (good ? kGreen : kRed);
    return label;
}

}  // namespace veltrace::overlay

PopupFactors Veltrace::UpdatePopupTiming(Session& frame, const SessionHandOver::Version* current) {
    using namespace veltrace::overlay;
    const std::int64_t now = veltrace::MonotonicNanoseconds();
    const PopupFactors idle;
    if (!frame.showChanges) {
        return idle;
    }
    const double elapsed = ElapsedSeconds(now, frame.changesShownAt);
    if (PopupPeriodOver(elapsed, popupSeconds)) {
        EndPopupPeriod(frame);
        // One try: when a callback got in first, its moment is judged on the next frame.
        if (current != nullptr) {
            static_cast<void>(session.TryPublish(*current, frame));
        }
        return idle;
    }
    return PopupFactorsAt(elapsed, slideInSeconds, fadeOutSeconds);
}

void Veltrace::DrawChangePopup(const Session& frame, int slot, float rowTop, float iconHeight, PopupFactors factors) {
    using namespace veltrace::overlay;
    if (!frame.showChanges || slot < 0 || static_cast<std::size_t>(slot) >= frame.changes.size()) {
        return;
    }
    const auto label = PopupLabelFor(slot, frame.changes[static_cast<std::size_t>(slot)], factors.fade);
    if (!label) {
        return;
    }
    const float textSize = CurrentTextSize(*this);
    const ImVec2 position(PopupTextX(CurrentOverlayFrame(*this).anchor.x, textSize, factors.slide),
                          RowTextY(rowTop, iconScale, iconHeight, textSize));
    ImGui::GetWindowDrawList()->AddText(overlayFont, textSize, position, label->colour, label->text.begin(),
                                        label->text.end());
}
