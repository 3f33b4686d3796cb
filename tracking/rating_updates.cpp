#include <optional>

#include "plugin/host_boundary.h"
#include "plugin/monotonic_clock.h"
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
        const std::int64_t now = veltrace::MonotonicNanoseconds();
        session.Update([&](Session& next) {
            // Nothing to publish when neither a new rating nor a pending result comes with the report.
            const bool changes = next.gameEnded || (rating.has_value() && *rating != next.currentMmr);
            ApplyRatingReport(rating, now,
                              {next.currentMmr, next.changes, next.gameEnded, next.showChanges, next.changesShownAt});
            return changes;
        });
        if (gameWrapper && OverlayWindowNeedsCommand(*this, now)) {
            gameWrapper->Execute(ToggleOverlayWindow{this});
        }
    });
}
