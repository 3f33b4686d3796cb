#pragma once

#include <array>

#include <imgui.h>

#include "host/wrappers/image_wrapper.h"
#include "overlay/change_popups.h"
#include "overlay/overlay_rows.h"
#include "tracking/session.h"

// The overlay's rows drawn into a window's draw list, from one moment of the session and what the
// drawing needs of the plug-in.
namespace veltrace::overlay {

struct OverlayView {
    ImFont* font = nullptr;  // null: the GUI's current default font
    // The text size setting's cell, read anew for each text since the host writes it from its console
    // thread while frames are drawn; null draws at size 0, the GUI's default.
    float* textSize = nullptr;
    std::array<ImageWrapper*, kRowCount> icons{};  // in kOverlayRows' order; null skips the row
    ImVec2 anchor;
    float iconScale = 0.0f;
    float rowGap = 0.0f;
};

float ReadTextSize(const OverlayView& view) noexcept;

// Every row of kOverlayRows as its icon, its value text and its pop-up. A row whose icon has no
// texture or is not loaded for the GUI is skipped whole; the others keep their places.
void DrawOverlayRows(ImDrawList& drawList, const Session& moment, const OverlayView& view, PopupFactors factors);

// The pop-up of row `row` (an index into kOverlayRows) on a row whose top edge is rowTop, while the
// moment's period runs; nothing for a row or slot out of range.
void DrawChangePopup(ImDrawList& drawList, const Session& moment, int row, float rowTop, float iconHeight,
                     PopupFactors factors, const OverlayView& view);

}  // namespace veltrace::overlay
