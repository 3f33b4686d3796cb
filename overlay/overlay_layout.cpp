#include "overlay/overlay_layout.h"

#include <atomic>

#include <imgui.h>

#include "plugin/veltrace.h"

namespace veltrace::overlay {
namespace {

double Wide(float v) noexcept { return static_cast<double>(v); }

// The outer rows and the streak and rating texts are placed with double-precision terms, each
// rounded to float once, so their pixels match the reference layout exactly.
float RowTop(int row, const RowLayoutInput& in, float iconHeight) noexcept {
    const float scaledHeight = in.iconScale * iconHeight;
    switch (row) {
        case 0:
            return static_cast<float>(Wide(in.anchorY) -
                                      (Wide(2.0f * in.iconScale * iconHeight) + 1.5 * Wide(in.rowGap)));
        case 1:
            return in.anchorY - (scaledHeight + 0.5f * in.rowGap);
        case 2:
            return in.anchorY + 0.5f * in.rowGap;
        default:
            return static_cast<float>(Wide(in.anchorY + scaledHeight) + 1.5 * Wide(in.rowGap));
    }
}

float RowTextX(int row, const RowLayoutInput& in) noexcept {
    switch (row) {
        case 0:
            return static_cast<float>(Wide(in.anchorX) - 4.75 * Wide(in.textSize));
        case 1:
        case 2:
            return in.anchorX - 4.0f * in.textSize;
        default:
            return static_cast<float>(Wide(in.anchorX) - 6.25 * Wide(in.textSize));
    }
}

}  // namespace

ImVec2 AnchorFor(float screenWidth, float screenHeight) noexcept { return {screenWidth * 0.75f, screenHeight * 0.85f}; }

OverlayFrame ChooseOverlayFrame(ImVec2 screenSize, ImVec2 anchor, ImVec2 displaySize) noexcept {
    if (screenSize.x == 0.0f && screenSize.y == 0.0f) {
        return {displaySize, AnchorFor(displaySize.x, displaySize.y)};
    }
    return {screenSize, anchor};
}

float RowTextY(float top, float iconScale, float iconHeight, float textSize) noexcept {
    return top + iconScale * iconHeight * 0.5f - textSize * 0.5f;
}

float PopupTextX(float anchorX, float textSize, float slide) noexcept {
    return anchorX - 4.0f * textSize + textSize * slide;
}

RowPlacement PlaceRow(int row, const RowLayoutInput& in, float iconWidth, float iconHeight) noexcept {
    RowPlacement placed;
    placed.top = RowTop(row, in, iconHeight);
    placed.iconMin = ImVec2(in.anchorX, placed.top);
    placed.iconMax = ImVec2(in.anchorX + in.iconScale * iconWidth, placed.top + in.iconScale * iconHeight);
    placed.text = ImVec2(RowTextX(row, in), RowTextY(placed.top, in.iconScale, iconHeight, in.textSize));
    return placed;
}

OverlayFrame CurrentOverlayFrame(const Veltrace& plugin) noexcept {
    return ChooseOverlayFrame(ImVec2(plugin.screenWidth, plugin.screenHeight), ImVec2(plugin.anchorX, plugin.anchorY),
                              ImGui::GetIO().DisplaySize);
}

float CurrentTextSize(const Veltrace& plugin) noexcept {
    // The host writes the bound cell from its console thread while frames are drawn.
    return plugin.textSizeValue ? std::atomic_ref<float>(*plugin.textSizeValue).load(std::memory_order_relaxed) : 0.0f;
}

}  // namespace veltrace::overlay
