#pragma once

#include <imgui.h>

// Where the overlay window and its four rows go on the screen.
namespace veltrace::overlay {

// The point the four rows are stacked around: three quarters across, 85 % down the screen.
ImVec2 AnchorFor(float screenWidth, float screenHeight) noexcept;

struct OverlayFrame {
    ImVec2 size;
    ImVec2 anchor;
};

// The window's size and anchor: the screen read at load, or, while that is unknown (both 0), the
// GUI's display, so an unreadable resolution still leaves a usable overlay.
OverlayFrame ChooseOverlayFrame(ImVec2 screenSize, ImVec2 anchor, ImVec2 displaySize) noexcept;

struct RowLayoutInput {
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    float iconScale = 0.0f;
    float rowGap = 0.0f;
    float textSize = 0.0f;
};

struct RowPlacement {
    float top = 0.0f;  // the row's top edge, which the pop-up of the row shares
    ImVec2 iconMin;
    ImVec2 iconMax;
    ImVec2 text;  // top-left of the value text
};

// Where row `row` of kOverlayRows (overlay_rows.h) goes for an icon of iconWidth x iconHeight image
// pixels. Each row follows its own icon's height, so a missing row never moves the others.
RowPlacement PlaceRow(int row, const RowLayoutInput& in, float iconWidth, float iconHeight) noexcept;

// Text y of a row: the middle of a text of height textSize on the middle of the icon.
inline float RowTextY(float top, float iconScale, float iconHeight, float textSize) noexcept {
    return top + iconScale * iconHeight * 0.5f - textSize * 0.5f;
}

// Left edge of a change pop-up, sliding one text size right as slide goes from 0 to 1.
float PopupTextX(float anchorX, float textSize, float slide) noexcept;

}  // namespace veltrace::overlay
