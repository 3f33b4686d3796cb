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
    } else {
        ++losses_;
        streak_ = 0;
    }
    ++counted_;
    pending_ = true;
    return std::nullopt;
}

void ExpectedTally::RatingReport(std::optional<float> rating) {
    // Not-equal rather than equal, so a NaN rating is taken and later replaced.
    if (rating && LocalPriPresent() && *rating != rating_) {
        rating_ = *rating;
    }
    pending_ = false;
}

}  // namespace veltrace::fuzz
