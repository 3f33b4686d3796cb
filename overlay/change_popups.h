#pragma once

#include <cstdint>
#include <optional>

#include <imgui.h>

#include "overlay/number_text.h"
#include "overlay/overlay_rows.h"
#include "tracking/session.h"

// Fade (alpha factor) and slide factor of this frame's change pop-ups.
struct PopupFactors {
    float fade = 1.0f;
    float slide = 0.0f;
};

// The pop-ups' timing and look, from plain values; overlay_drawing.h draws them.
namespace veltrace::overlay {

// How long a period shows, and how long its slide and its fade take.
struct PopupDurations {
    std::int32_t popupSeconds = 5;
    float slideInSeconds = 1.0f;
    float fadeOutSeconds = 1.0f;
};

// A frame's pop-ups: how far they have slid and faded, and whether this frame ended the period.
struct PopupStep {
    PopupFactors factors;
    bool ended = false;
};

// Where the period of `moment` stands at `now` (monotonic nanoseconds). A period found over is ended
// in `moment`; whoever holds the current moment publishes that.
PopupStep TimePopups(Session& moment, std::int64_t now, const PopupDurations& durations) noexcept;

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

// What the pop-up of a row shows: nothing for a zero change (either sign); otherwise the change
// text, green when it goes the way of the row's good news and red when it goes the other way.
std::optional<PopupLabel> PopupLabelFor(GoodNews goodNews, float value, float fade) noexcept;

}  // namespace veltrace::overlay
