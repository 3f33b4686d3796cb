#include <optional>

#include "host/platform/monotonic_clock.h"
#include "plugin/host_boundary.h"
#include "plugin/toggle_overlay_window.h"
#include "plugin/veltrace.h"
#include "tracking/local_player_rating.h"
#include "tracking/rating_report.h"

void Veltrace::onMMRNotify(UniqueIDWrapper) {
    veltrace::GuardHostCall("onMMRNotify", [this] {
        std::optional<float> rating;
        if (gameWrapper) {
            rating = ReadLocalPlayerRating(*gameWrapper);
        }
        ApplyRatingReport(rating, veltrace::platform::MonotonicNanoseconds(),
                          {currentMmr, changes, gameEnded, showChanges, changesShownAt});
        // Until the host reports the window's new state, every report asks again.
        if (gameWrapper && enabledValue && *enabledValue != isWindowOpen) {
            gameWrapper->Execute(ToggleOverlayWindow{this});
        }
    });
}
