#include <cstddef>
#include <cstdint>

#include <imgui.h>

#include "host/platform/monotonic_clock.h"
#include "overlay/current_frame.h"
#include "overlay/popup_label.h"
#include "overlay/popup_timing.h"
#include "overlay/row_geometry.h"
#include "plugin/veltrace.h"

PopupFactors Veltrace::UpdatePopupTiming(SessionSnapshot& session) {
    using namespace veltrace::overlay;
    const std::int64_t now = veltrace::platform::MonotonicNanoseconds();
    const PopupFactors idle;
    if (!session.showChanges()) {
        return idle;
    }
    const double elapsed = ElapsedSeconds(now, session.changesShownAt);
    if (PopupPeriodOver(elapsed, popupSeconds)) {
        // When a start got in first the swap fails; that new period is judged on the next frame.
        showChanges.End(session.periodWord);
        session.periodWord &= ~std::uint64_t{1};
        session.changes = {};
        return idle;
    }
    return PopupFactorsAt(elapsed, slideInSeconds, fadeOutSeconds);
}

void Veltrace::DrawChangePopup(const SessionSnapshot& session, int slot, float rowTop, float iconHeight,
                               PopupFactors factors) {
    using namespace veltrace::overlay;
    if (!session.showChanges() || slot < 0 || static_cast<std::size_t>(slot) >= session.changes.size()) {
        return;
    }
    const auto label = PopupLabelFor(slot, session.changes[static_cast<std::size_t>(slot)], factors.fade);
    if (!label) {
        return;
    }
    const float textSize = CurrentTextSize(*this);
    const ImVec2 position(PopupTextX(CurrentOverlayFrame(*this).anchor.x, textSize, factors.slide),
                          RowTextY(rowTop, iconScale, iconHeight, textSize));
    ImGui::GetWindowDrawList()->AddText(overlayFont, textSize, position, label->colour, label->text.begin(),
                                        label->text.end());
}
