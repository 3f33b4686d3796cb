#include <cstddef>
#include <cstdint>

#include <imgui.h>

#include "overlay/current_frame.h"
#include "overlay/popup_label.h"
#include "overlay/popup_timing.h"
#include "overlay/row_geometry.h"
#include "plugin/monotonic_clock.h"
#include "plugin/veltrace.h"

PopupFactors Veltrace::UpdatePopupTiming(Session& frame, const SessionHandOver::Version* current) {
    using namespace veltrace::overlay;
    const std::int64_t now = veltrace::MonotonicNanoseconds();
    const PopupFactors idle;
    if (!frame.showChanges) {
        return idle;
    }
    const double elapsed = ElapsedSeconds(now, frame.changesShownAt);
    if (PopupPeriodOver(elapsed, popupSeconds)) {
        EndPopupPeriod(frame);
        // One try: when a callback got in first, its moment is judged on the next frame.
        if (current != nullptr) {
            session.TryPublish(*current, frame);
        }
        return idle;
    }
    return PopupFactorsAt(elapsed, slideInSeconds, fadeOutSeconds);
}

void Veltrace::DrawChangePopup(const Session& frame, int slot, float rowTop, float iconHeight, PopupFactors factors) {
    using namespace veltrace::overlay;
    if (!frame.showChanges || slot < 0 || static_cast<std::size_t>(slot) >= frame.changes.size()) {
        return;
    }
    const auto label = PopupLabelFor(slot, frame.changes[static_cast<std::size_t>(slot)], factors.fade);
    if (!label) {
        return;
    }
    const float textSize = CurrentTextSize(*this);
    const ImVec2 position(PopupTextX(CurrentOverlayFrame(*this).anchor.x, textSize, factors.slide),
                          RowTextY(rowTop, iconScale, iconHeight, textSize));
    ImGui::GetWindowDrawList()->AddText(overlayFont, textSize, position, label->colour, label->text.begin(),
                                        label->text.end());
}
