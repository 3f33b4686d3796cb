#include "expected_tally.h"

namespace veltrace::fuzz {

void ExpectedTally::SetControllerPresent(bool present) { controllerPresent_ = present; }

std::optional<std::string> ExpectedTally::Ticker(std::uintptr_t tickerPri, const std::string& eventName) {
    if (!controllerPresent_) {
        return "Null controller";
    }
    if (!LocalPriPresent()) {
        return "Null player PRI";
    }
    if (eventName != "Win" || pending_) {
        return std::nullopt;
    }
    // An address that names no player reads as team 0, the local player's team.
    const auto ticker = teams_.find(tickerPri);
    const auto local = teams_.find(localPri_);
    const std::uint8_t tickerTeam = ticker == teams_.end() ? 0 : ticker->second;
    const std::uint8_t localTeam = local == teams_.end() ? 0 : local->second;
    if (tickerPri == localPri_ || tickerTeam == localTeam) {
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
