#include "tracking/rating_report.h"

#include "tracking/session_hand_over.h"

void ApplyRatingReport(std::optional<float> rating, std::int64_t now, RatingReportState state) noexcept {
    // Not-equal also holds when either side is NaN, so a NaN rating is taken and later replaced.
    if (rating.has_value() && *rating != state.currentMmr) {
        state.changes[kRatingSlot] = *rating - state.currentMmr;
        state.currentMmr = *rating;
    }
    if (state.gameEnded) {
        // A running period restarts from this report. The stamp goes first so that a reader who sees
        // the raised flag never pairs it with an old start.
        state.changesShownAt = now;
        state.gameEnded = false;
        state.showChanges = true;
    }
}
