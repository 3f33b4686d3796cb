#include <cstddef>
#include <cstdint>

#include <imgui.h>

#include "host/platform/monotonic_clock.h"
#include "overlay/current_frame.h"
#include "overlay/popup_label.h"
#include "overlay/popup_timing.h"
#include "overlay/row_geometry.h"
#include "plugin/veltrace.h"

PopupFactors Veltrace::UpdatePopupTiming() {
    using namespace veltrace::overlay;
    const std::int64_t now = veltrace::platform::MonotonicNanoseconds();
    const PopupFactors idle;
    if (!showChanges) {
        return idle;
    }
    const double elapsed = ElapsedSeconds(now, changesShownAt);
    if (PopupPeriodOver(elapsed, popupSeconds)) {
        showChanges = false;
        changes = {0.0f, 0.0f, 0.0f, 0.0f};
        return idle;
    }
    return PopupFactorsAt(elapsed, slideInSeconds, fadeOutSeconds);
}

void Veltrace::DrawChangePopup(int slot, float rowTop, float iconHeight, PopupFactors factors) {
    using namespace veltrace::overlay;
    if (!showChanges || slot < 0 || static_cast<std::size_t>(slot) >= changes.size()) {
        return;
    }
    const auto label = PopupLabelFor(slot, changes[static_cast<std::size_t>(slot)], factors.fade);
    if (!label) {
        return;
    }
    const float textSize = CurrentTextSize(*this);
    const ImVec2 position(PopupTextX(CurrentOverlayFrame(*this).anchor.x, textSize, factors.slide),
                          RowTextY(rowTop, iconScale, iconHeight, textSize));
    ImGui::GetWindowDrawList()->AddText(overlayFont, textSize, position, label->colour, label->text.begin(),
                                        label->text.end());
}
