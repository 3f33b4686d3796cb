#include "expected_tally.h"

namespace veltrace::fuzz {

void ExpectedTally::SetControllerPresent(bool present) { controllerPresent_ = present; }

std::optional<std::string> ExpectedTally::Ticker(std::uintptr_t tickerPri,
                                                 const std::optional<std::string>& eventName) {
    if (!controllerPresent_) {
        return "Null controller";
    }
    if (!LocalPriPresent()) {
        return "Null player PRI";
    }
    // A message without a player or without an event counts nothing.
    if (tickerPri == 0 || !eventName || *eventName != "Win" || pending_) {
        return std::nullopt;
    }
    if (tickerPri == localPri_ || teams_.at(tickerPri) == teams_.at(localPri_)) {
        ++wins_;
        ++streak_;
        changes_[0] = 1.0f;
        changes_[1] = 1.0f;
    } else {
        // The streak lost shows as a drop; no streak shows nothing (0, not -0).
        changes_[0] = static_cast<float>(-streak_);
        changes_[2] = 1.0f;
        ++losses_;
        streak_ = 0;
    }
    ++counted_;
    pending_ = true;
    return std::nullopt;
}

void ExpectedTally::RatingReport(std::optional<float> rating, std::int64_t nowNanoseconds) {
    // Not-equal rather than equal, so a NaN rating is taken and later replaced.
    if (rating && LocalPriPresent() && *rating != rating_) {
        changes_[3] = *rating - rating_;
        rating_ = *rating;
    }
    // A report closes a counted result's match: its period starts, or starts again.
    if (pending_) {
        showing_ = true;
        periodStart_ = nowNanoseconds;
    }
    pending_ = false;
}

void ExpectedTally::EndPeriod() {
    showing_ = false;
    changes_ = {};
}

}  // namespace veltrace::fuzz
