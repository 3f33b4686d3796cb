#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "overlay/number_text.h"
#include "overlay/overlay_layout.h"
#include "tracking/session.h"

namespace veltrace::overlay {

// Which way a row's change is good news: shown green when it goes that way, red when it goes the other.
enum class GoodNews { Rise, Drop };

// One row of the overlay. The layout, the drawing, the plug-in's icon load and the package (through
// assets/overlay-icons.txt, which a test holds to this table) all read it, so a row is stated here once.
struct OverlayRow {
    // The icon, in the sub-folder "Veltrace" of the host's data folder.
    std::string_view iconFile;
    // Where the row's change waits in Session::changes for its pop-up.
    std::size_t slot = 0;
    ShortText (*valueText)(const Session& moment) noexcept = nullptr;
    GoodNews goodNews = GoodNews::Rise;
    // The row's top edge for an icon iconHeight image pixels high, and its value text's left edge.
    // Each row keeps the reference layout's own arithmetic: the terms with 1.5, 4.75 and 6.25 are
    // formed in double precision and rounded to float once, the others stay in float.
    float (*top)(const RowLayoutInput& in, float iconHeight) noexcept = nullptr;
    float (*textX)(const RowLayoutInput& in) noexcept = nullptr;
};

namespace rows {

constexpr double Wide(float v) noexcept { return static_cast<double>(v); }

}  // namespace rows

// The rows, top to bottom, stacked around the anchor's y.
inline constexpr std::array<OverlayRow, 4> kOverlayRows{{
    {"streak-RL-icon.png", kStreakSlot,
     [](const Session& moment) noexcept { return IntegerText(moment.winStreak, "w"); }, GoodNews::Rise,
     [](const RowLayoutInput& in, float iconHeight) noexcept {
         return static_cast<float>(rows::Wide(in.anchorY) -
                                   (rows::Wide(2.0f * in.iconScale * iconHeight) + 1.5 * rows::Wide(in.rowGap)));
     },
     [](const RowLayoutInput& in) noexcept {
         return static_cast<float>(rows::Wide(in.anchorX) - 4.75 * rows::Wide(in.textSize));
     }},
    {"win-RL-icon.png", kWinsSlot, [](const Session& moment) noexcept { return IntegerText(moment.wins); },
     GoodNews::Rise,
     [](const RowLayoutInput& in, float iconHeight) noexcept {
         return in.anchorY - (in.iconScale * iconHeight + 0.5f * in.rowGap);
     },
     [](const RowLayoutInput& in) noexcept { return in.anchorX - 4.0f * in.textSize; }},
    {"loss-RL-icon.png", kLossesSlot, [](const Session& moment) noexcept { return IntegerText(moment.losses); },
     GoodNews::Drop,
     [](const RowLayoutInput& in, float /*iconHeight*/) noexcept { return in.anchorY + 0.5f * in.rowGap; },
     [](const RowLayoutInput& in) noexcept { return in.anchorX - 4.0f * in.textSize; }},
    {"mmr-RL-icon.png", kRatingSlot, [](const Session& moment) noexcept { return WholeNumberText(moment.currentMmr); },
     GoodNews::Rise,
     [](const RowLayoutInput& in, float iconHeight) noexcept {
         return static_cast<float>(rows::Wide(in.anchorY + in.iconScale * iconHeight) + 1.5 * rows::Wide(in.rowGap));
     },
     [](const RowLayoutInput& in) noexcept {
         return static_cast<float>(rows::Wide(in.anchorX) - 6.25 * rows::Wide(in.textSize));
     }},
}};

inline constexpr std::size_t kRowCount = kOverlayRows.size();

// Where `row` goes for an icon of iconWidth x iconHeight image pixels (overlay_layout.h's PlaceRow).
inline RowPlacement PlaceRow(const OverlayRow& row, const RowLayoutInput& in, float iconWidth,
                             float iconHeight) noexcept {
    RowPlacement placed;
    placed.top = row.top(in, iconHeight);
    placed.iconMin = ImVec2(in.anchorX, placed.top);
    placed.iconMax = ImVec2(in.anchorX + in.iconScale * iconWidth, placed.top + in.iconScale * iconHeight);
    placed.text = ImVec2(row.textX(in), RowTextY(placed.top, in.iconScale, iconHeight, in.textSize));
    return placed;
}

}  // namespace veltrace::overlay
