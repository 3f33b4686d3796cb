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
        if (gameEnded) {
            return;
        }
        // Worked out on copies, then published as one update. The slots are tagged with the epoch
        // read here: if the render thread ends that period meanwhile, the whole result reads as
        // counted just before the end, never half before and half after.
        const std::uint64_t period = showChanges.Load();
        std::int32_t streak = winStreak;
        std::int32_t won = wins;
        std::int32_t lost = losses;
        ChangeSlots::Values slots = changes.ValuesIn(period);
        bool ended = false;
        if (!ApplyMatchOutcome(DecideOutcome(tickerPlayer, localPlayer), {streak, won, lost, slots, ended})) {
            return;
        }
        const WriteSection update(sessionWrites);
        winStreak = streak;
        wins = won;
        losses = lost;
        changes.StoreIn(period, slots);
        gameEnded = ended;
    });
}
