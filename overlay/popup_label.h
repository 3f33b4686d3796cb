#pragma once

#include <optional>

#include <imgui.h>

#include "overlay/short_text.h"

namespace veltrace::overlay {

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
