// What the host calls back: the stat-ticker hook and the rating notifier. Each reads the host, hands
// plain values to tracking/ and publishes the session it gets back.
#include <cstdint>
#include <optional>
#include <string>

#include "common/monotonic_clock.h"
#include "host/wrappers/game_wrapper.h"
#include "plugin/host_boundary.h"
#include "plugin/toggle_overlay_window.h"
#include "plugin/veltrace.h"
#include "tracking/match_results.h"
#include "tracking/rating_updates.h"

// The host's callback shape, by value as the host passes them.
void Veltrace::onStatTicker(ServerWrapper, void* params, std::string) {  // NOLINT(performance-unnecessary-value-param)
    veltrace::GuardHostCall("onStatTicker", [this, params] {
        // A host that hands over no parameter block has told us nothing.
        if (params == nullptr) {
            return;
        }
        TickerMessage message = ReadTickerMessage(params);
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
        if (!message.player || message.event.memory_address == 0) {
            return;
        }
        if (!IsMatchResultEvent(message.event.GetEventName())) {
            return;
        }
        if (session.GameEnded()) {
            return;
        }
        const MatchOutcome outcome = DecideOutcome(message.player, localPlayer);
        // A result counted meanwhile on another thread wins; this one is then ignored, as the
        // pending flag says, and nothing is published.
        static_cast<void>(session.Update([outcome](Session& next) { return ApplyMatchOutcome(outcome, next); }));
    });
}

void Veltrace::onMMRNotify(UniqueIDWrapper) {
    veltrace::GuardHostCall("onMMRNotify", [this] {
        std::optional<float> rating;
        if (gameWrapper) {
            if (const std::optional<PlaylistRating> read = ReadLocalPlayerRating(*gameWrapper)) {
                rating = read->rating;
            }
        }
        const std::int64_t now = veltrace::MonotonicNanoseconds();
        // A report that changes nothing publishes nothing; either way the session is as it should be.
        static_cast<void>(session.Update([&](Session& next) { return ApplyRatingReport(rating, now, next); }));
        if (gameWrapper && OverlayWindowNeedsCommand(*this, now)) {
            gameWrapper->Execute(ToggleOverlayWindow{this});
        }
    });
}
