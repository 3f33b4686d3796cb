/*
 * Draws the overlay rows into an ImGui draw list. DrawOverlayRows unrolls the row table at compile
 * time. For each row, the icon is checked, its size gives the placement, then icon, value text and
 * pop-up are added in that order. The text size is a shared cell read atomically, once for the
 * value text and again inside DrawChangePopup, so the two may differ within a frame.
 */
#include "overlay/overlay_drawing.h"

#include <atomic>
#include <cstddef>
#include <utility>

#include "overlay/number_text.h"
#include "overlay/overlay_layout.h"

namespace veltrace::overlay {

float ReadTextSize(const OverlayView& view) noexcept {
    // Relaxed order is enough because the number is used alone and no other data is read on the
    // strength of it.
    return view.textSize != nullptr ? std::atomic_ref<float>(*view.textSize).load(std::memory_order_relaxed) : 0.0f;
}

void DrawChangePopup(ImDrawList& drawList, const Session& moment, int row, float rowTop, float iconHeight,
                     PopupFactors factors, const OverlayView& view) {
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (!moment.showChanges || row < 0 || static_cast<std::size_t>(row) >= kRowCount) {
        return;
    }
    const OverlayRow& shown = kOverlayRows[static_cast<std::size_t>(row)];
    if (shown.slot >= moment.changes.size()) {
        return;
    }
    const auto label = PopupLabelFor(shown.goodNews, moment.changes[shown.slot], factors.fade);
    if (!label) {
        return;
    }
    const float textSize = ReadTextSize(view);
    // RowTextY gets the same top and icon height as the row's value text, so with an unchanged
    // text size both stand level.
    const ImVec2 position(PopupTextX(view.anchor.x, textSize, factors.slide),
                          RowTextY(rowTop, view.iconScale, iconHeight, textSize));
    drawList.AddText(view.font, textSize, position, label->colour, label->text.begin(), label->text.end());
}

namespace {

// One row, with the table's entry known when compiled, so its text and places are direct calls.
template <std::size_t Row>
void DrawRow(ImDrawList& drawList, const Session& moment, const OverlayView& view, PopupFactors factors) {
    constexpr const OverlayRow& shown = kOverlayRows[Row];
    ImageWrapper* icon = view.icons[Row];
    if (icon == nullptr) {
        return;
    }
    void* texture = icon->GetImGuiTex();
    if (!icon->IsLoadedForImGui() || texture == nullptr) {
        return;
    }
    const Vector2F size = icon->GetSizeF();
    const float textSize = ReadTextSize(view);
    // Position and drawn height both use this one reading of the text size, which keeps the value
    // centred on its icon.
    const RowPlacement placed =
        PlaceRow(shown, {view.anchor.x, view.anchor.y, view.iconScale, view.rowGap, textSize}, size.X, size.Y);
    drawList.AddImage(texture, placed.iconMin, placed.iconMax, ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f), 0xFFFFFFFFu);
    const ShortText text = shown.valueText(moment);
    drawList.AddText(view.font, textSize, placed.text, 0xFFFFFFFFu, text.begin(), text.end());
    // The height goes on in unscaled image pixels because RowTextY applies iconScale itself.
    DrawChangePopup(drawList, moment, static_cast<int>(Row), placed.top, size.Y, factors, view);
}

// The comma fold runs left to right, so rows are drawn in table order, and an early return in one
// DrawRow skips that row alone.
template <std::size_t... Rows>
void DrawRows(ImDrawList& drawList, const Session& moment, const OverlayView& view, PopupFactors factors,
              std::index_sequence<Rows...> /*rows*/) {
    (DrawRow<Rows>(drawList, moment, view, factors), ...);
}

}  // namespace

void DrawOverlayRows(ImDrawList& drawList, const Session& moment, const OverlayView& view, PopupFactors factors) {
    DrawRows(drawList, moment, view, factors, std::make_index_sequence<kRowCount>());
}

}  // namespace veltrace::overlay
