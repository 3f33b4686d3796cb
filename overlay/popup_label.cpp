#include "overlay/popup_label.h"

#include "tracking/session_hand_over.h"

namespace veltrace::overlay {
namespace {

constexpr ImU32 kGreen = 0x0000FF00u;
constexpr ImU32 kRed = 0x000000FFu;

}  // namespace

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
