#include "tracking/match_results.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "plugin/host_boundary.h"
#include "plugin/veltrace.h"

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

namespace {

// The parameter block is a run of 64-bit words; it need not be aligned for us.
std::uint64_t ReadParameterWord(const void* params, std::size_t index) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, static_cast<const unsigned char*>(params) + index * sizeof word, sizeof word);
    return word;
}

// The ticker player is the local player itself, or shares the local player's team.
MatchOutcome DecideOutcome(PriWrapper& tickerPlayer, PriWrapper& localPlayer) {
    if (tickerPlayer.memory_address == localPlayer.memory_address) {
        return MatchOutcome::Win;
    }
    const unsigned char localTeam = localPlayer.GetTeamNum();
    const unsigned char tickerTeam = tickerPlayer.GetTeamNum();
    return localTeam == tickerTeam ? MatchOutcome::Win : MatchOutcome::Loss;
}

}  // namespace

// The host's callback shape, by value as the host passes them.
void Veltrace::onStatTicker(ServerWrapper, void* params, std::string) {  // NOLINT(performance-unnecessary-value-param)
    veltrace::GuardHostCall("onStatTicker", [this, params] {
        // A host that hands over no parameter block has told us nothing.
        if (params == nullptr) {
            return;
        }
        PriWrapper tickerPlayer(ReadParameterWord(params, 0));
        StatEventWrapper statEvent(ReadParameterWord(params, 2));

        PlayerControllerWrapper controller =
            gameWrapper ? gameWrapper->GetPlayerController() : PlayerControllerWrapper(0);
        if (!controller) {
            veltrace::WriteConsoleLine("Null controller");
            return;
        }
        PriWrapper localPlayer = controller.GetPRI();
        if (!localPlayer) {
            veltrace::WriteConsoleLine("Null player PRI");
            return;
        }
        // The host reads game memory at a wrapper's address: any call on an empty one would close the game.
        if (!tickerPlayer || statEvent.memory_address == 0) {
            return;
        }
        if (!IsMatchResultEvent(statEvent.GetEventName())) {
            return;
        }
        if (session.GameEnded()) {
            return;
        }
        const MatchOutcome outcome = DecideOutcome(tickerPlayer, localPlayer);
        // A result counted meanwhile on another thread wins; this one is then ignored, as the
        // pending flag says, and nothing is published.
        static_cast<void>(session.Update([outcome](Session& next) { return ApplyMatchOutcome(outcome, next); }));
    });
}
