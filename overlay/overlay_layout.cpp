/*
 * Computes where the overlay sits: the anchor from the screen size, the window frame, and the
 * places of rows and pop-ups.
 */
#include "overlay/overlay_layout.h"

#include <cstddef>

#include <imgui.h>

#include "common/invariant.h"
#include "overlay/overlay_rows.h"

namespace veltrace::overlay {

// A 1920 x 1080 screen gives (1440, 918).
ImVec2 AnchorFor(float screenWidth, float screenHeight) noexcept { return {screenWidth * 0.75f, screenHeight * 0.85f}; }

OverlayFrame ChooseOverlayFrame(ImVec2 screenSize, ImVec2 anchor, ImVec2 displaySize) noexcept {
    // Both sides must be 0 to count as unknown.
    if (screenSize.x == 0.0f && screenSize.y == 0.0f) {
        return {displaySize, AnchorFor(displaySize.x, displaySize.y)};
    }
    return {screenSize, anchor};
}

float PopupTextX(float anchorX, float textSize, float slide) noexcept {
    // With anchor 1440, text size 20 and slide 0.5, this is 1440 - 80 + 10 = 1370.
    return anchorX - 4.0f * textSize + textSize * slide;
}

RowPlacement PlaceRow(int row, const RowLayoutInput& in, float iconWidth, float iconHeight) noexcept {
    VELTRACE_ASSERT(row >= 0 && static_cast<std::size_t>(row) < kRowCount);
    // Past the table, as before it, the last row's place.
    const OverlayRow& layout =
        kOverlayRows[row >= 0 && static_cast<std::size_t>(row) < kRowCount ? static_cast<std::size_t>(row)
                                                                           : kRowCount - 1];
    // Resolves to the OverlayRow overload in overlay_rows.h, so this is no recursion.
    return PlaceRow(layout, in, iconWidth, iconHeight);
}

}  // namespace veltrace::overlay
