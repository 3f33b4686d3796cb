#include "tracking/match_outcome.h"

#include "tracking/session_hand_over.h"

bool ApplyMatchOutcome(MatchOutcome outcome, MatchTally tally) noexcept {
    if (tally.gameEnded) {
        return false;
    }
    if (outcome == MatchOutcome::Win) {
        tally.winStreak += 1;
        tally.wins += 1;
        tally.changes[kStreakSlot] = 1.0f;
        tally.changes[kWinsSlot] = 1.0f;
    } else {
        // The streak that was lost, shown as a drop; negated before conversion so no streak gives +0, not -0.
        tally.changes[kStreakSlot] = static_cast<float>(-tally.winStreak);
        tally.changes[kLossesSlot] = 1.0f;
        tally.winStreak = 0;
        tally.losses += 1;
    }
    tally.gameEnded = true;
    return true;
}
