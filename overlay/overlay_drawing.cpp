#include "overlay/overlay_drawing.h"

#include <atomic>
#include <cstddef>

#include "overlay/number_text.h"
#include "overlay/overlay_layout.h"

namespace veltrace::overlay {

float ReadTextSize(const OverlayView& view) noexcept {
    return view.textSize != nullptr ? std::atomic_ref<float>(*view.textSize).load(std::memory_order_relaxed) : 0.0f;
}

void DrawChangePopup(ImDrawList& drawList, const Session& moment, int row, float rowTop, float iconHeight,
                     PopupFactors factors, const OverlayView& view) {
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
    const ImVec2 position(PopupTextX(view.anchor.x, textSize, factors.slide),
                          RowTextY(rowTop, view.iconScale, iconHeight, textSize));
    drawList.AddText(view.font, textSize, position, label->colour, label->text.begin(), label->text.end());
}

void DrawOverlayRows(ImDrawList& drawList, const Session& moment, const OverlayView& view, PopupFactors factors) {
    for (std::size_t row = 0; row < kRowCount; ++row) {
        ImageWrapper* icon = view.icons[row];
        if (icon == nullptr) {
            continue;
        }
        void* texture = icon->GetImGuiTex();
        if (!icon->IsLoadedForImGui() || texture == nullptr) {
            continue;
        }
        const OverlayRow& shown = kOverlayRows[row];
        const Vector2F size = icon->GetSizeF();
        const float textSize = ReadTextSize(view);
        const RowPlacement placed =
            PlaceRow(shown, {view.anchor.x, view.anchor.y, view.iconScale, view.rowGap, textSize}, size.X, size.Y);
        drawList.AddImage(texture, placed.iconMin, placed.iconMax, ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f), 0xFFFFFFFFu);
        const ShortText text = shown.valueText(moment);
        drawList.AddText(view.font, textSize, placed.text, 0xFFFFFFFFu, text.begin(), text.end());
        DrawChangePopup(drawList, moment, static_cast<int>(row), placed.top, size.Y, factors, view);
    }
}

}  // namespace veltrace::overlay
