/*
 * Reads the local player's rating through the host's wrappers, and separately folds a reading into
 * a Session. The two functions share no state: the caller carries the rating from one to the
 * other.
 */
#include "tracking/rating_updates.h"

#include "host/wrappers/game_wrapper.h"

bool ApplyRatingReport(std::optional<float> rating, std::int64_t now, Session& session) noexcept {
    // Not-equal also holds when either side is NaN, so a NaN rating is taken and later replaced.
    const bool newRating = rating.has_value() && *rating != session.currentMmr;
    const bool pending = session.gameEnded;
    if (newRating) {
        // The difference must be taken before currentMmr is overwritten: 600 followed by 612.5
        // stores 12.5.
        session.changes[kRatingSlot] = *rating - session.currentMmr;
        session.currentMmr = *rating;
    }
    if (pending) {
        // A running period restarts from this report.
        session.changesShownAt = now;
        session.gameEnded = false;
        session.showChanges = true;
    }
    // A pending result counts as a change even without a new rating, since the flags and the stamp
    // moved.
    return newRating || pending;
}

std::optional<PlaylistRating> ReadLocalPlayerRating(GameWrapper& game) {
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
    // Asked last, because the lookup needs both the playlist and the player's id.
    MMRWrapper ratingService = game.GetMMRWrapper();
    return PlaylistRating{playlistId, ratingService.GetPlayerMMR(localId, playlistId)};
}
