#include "tracking/rating_updates.h"

#include <optional>

#include "host/wrappers/game_wrapper.h"
#include "plugin/host_boundary.h"
#include "plugin/monotonic_clock.h"
#include "plugin/toggle_overlay_window.h"
#include "plugin/veltrace.h"

void ApplyRatingReport(std::optional<float> rating, std::int64_t now, Session& session) noexcept {
    // Not-equal also holds when either side is NaN, so a NaN rating is taken and later replaced.
    if (rating.has_value() && *rating != session.currentMmr) {
        session.changes[kRatingSlot] = *rating - session.currentMmr;
        session.currentMmr = *rating;
    }
    if (session.gameEnded) {
        // A running period restarts from this report.
        session.changesShownAt = now;
        session.gameEnded = false;
        session.showChanges = true;
    }
}

std::optional<float> ReadLocalPlayerRating(GameWrapper& game) {
    int playlistId = 0;
    {
        ServerWrapper server = game.GetCurrentGameState();
        if (!server) {
            return std::nullopt;
        }
        GameSettingPlaylistWrapper playlist = server.GetPlaylist();
        if (!playlist) {
            return std::nullopt;
        }
        playlistId = playlist.GetPlaylistId();
    }
    UniqueIDWrapper localId;
    {
        PlayerControllerWrapper controller = game.GetPlayerController();
        if (!controller) {
            return std::nullopt;
        }
        PriWrapper localPri = controller.GetPRI();
        if (!localPri) {
            return std::nullopt;
        }
        localId = localPri.GetUniqueIdWrapper();
    }
    MMRWrapper ratingService = game.GetMMRWrapper();
    return ratingService.GetPlayerMMR(localId, playlistId);
}

void Veltrace::onMMRNotify(UniqueIDWrapper) {
    veltrace::GuardHostCall("onMMRNotify", [this] {
        std::optional<float> rating;
        if (gameWrapper) {
            rating = ReadLocalPlayerRating(*gameWrapper);
        }
        const std::int64_t now = veltrace::MonotonicNanoseconds();
        // A report that changes nothing publishes nothing; either way the session is as it should be.
        static_cast<void>(session.Update([&](Session& next) {
            // Nothing to publish when neither a new rating nor a pending result comes with the report.
            const bool changes = next.gameEnded || (rating.has_value() && *rating != next.currentMmr);
            ApplyRatingReport(rating, now, next);
            return changes;
        }));
        if (gameWrapper && OverlayWindowNeedsCommand(*this, now)) {
            gameWrapper->Execute(ToggleOverlayWindow{this});
        }
    });
}
