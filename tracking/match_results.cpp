#include "tracking/match_results.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The parameter block is a run of 64-bit words; it need not be aligned for us.
std::uint64_t ReadParameterWord(const void* params, std::size_t index) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, static_cast<const unsigned char*>(params) + index * sizeof word, sizeof word);
    return word;
}

}  // namespace

TickerMessage ReadTickerMessage(const void* params) {
    return {PriWrapper(ReadParameterWord(params, 0)), StatEventWrapper(ReadParameterWord(params, 2))};
}

MatchOutcome DecideOutcome(PriWrapper& tickerPlayer, PriWrapper& localPlayer) {
    if (tickerPlayer.memory_address == localPlayer.memory_address) {
        return MatchOutcome::Win;
    }
    const unsigned char localTeam = localPlayer.GetTeamNum();
    const unsigned char tickerTeam = tickerPlayer.GetTeamNum();
    return localTeam == tickerTeam ? MatchOutcome::Win : MatchOutcome::Loss;
}

bool ApplyMatchOutcome(MatchOutcome outcome, Session& session) noexcept {
    if (session.gameEnded) {
        return false;
    }
    if (outcome == MatchOutcome::Win) {
        session.winStreak += 1;
        session.wins += 1;
        session.changes[kStreakSlot] = 1.0f;
        session.changes[kWinsSlot] = 1.0f;
    } else {
        // The streak that was lost, shown as a drop; negated before conversion so no streak gives +0, not -0.
        session.changes[kStreakSlot] = static_cast<float>(-session.winStreak);
        session.changes[kLossesSlot] = 1.0f;
        session.winStreak = 0;
        session.losses += 1;
    }
    session.gameEnded = true;
    return true;
}
