#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "plugin/host_boundary.h"
#include "plugin/module_state.h"
#include "plugin/veltrace.h"
#include "tracking/match_outcome.h"

namespace {

// The parameter block is a run of 64-bit words; it need not be aligned for us.
std::uint64_t ReadParameterWord(const void* params, std::size_t index) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, static_cast<const unsigned char*>(params) + index * sizeof word, sizeof word);
    return word;
}

void LogLine(const char* text) {
    if (globalCvarManager) {
        globalCvarManager->log(text);
    }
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

void Veltrace::onStatTicker(ServerWrapper, void* params, std::string) {
    veltrace::GuardHostCall("onStatTicker", [this, params] {
        // A host that hands over no parameter block has told us nothing.
        if (params == nullptr) {
            return;
        }
        PriWrapper tickerPlayer(ReadParameterWord(params, 0));
        StatEventWrapper statEvent(ReadParameterWord(params, 2));

        PlayerControllerWrapper controller = gameWrapper ? gameWrapper->GetPlayerController() : PlayerControllerWrapper{};
        if (!controller) {
            LogLine("Null controller");
            return;
        }
        PriWrapper localPlayer = controller.GetPRI();
        if (!localPlayer) {
            LogLine("Null player PRI");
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
        // pending flag says.
        session.Update([outcome](Session& next) {
            return ApplyMatchOutcome(outcome, {next.winStreak, next.wins, next.losses, next.changes, next.gameEnded});
        });
    });
}
