#pragma once

#include <cstdint>
#include <optional>

#include <imgui.h>

#include "overlay/number_text.h"
#include "tracking/session_hand_over.h"

// Fade (alpha factor) and slide factor of this frame's change pop-ups.
struct PopupFactors {
    float fade = 1.0f;
    float slide = 0.0f;
};

// The pop-ups' timing and look. Veltrace::UpdatePopupTiming and Veltrace::DrawChangePopup, which
// draw them, are defined in change_popups.cpp.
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

struct PopupLabel {
    ShortText text;
    ImU32 colour = 0;
};

// The fade factor as an alpha byte: truncated, kept within 0..255.
ImU32 AlphaByte(float fade) noexcept;

// What the pop-up of a slot shows: nothing for a zero change (either sign); otherwise the change
// text, green when good news and red when bad (more losses are bad news).
std::optional<PopupLabel> PopupLabelFor(int slot, float value, float fade) noexcept;

}  // namespace veltrace::overlay
