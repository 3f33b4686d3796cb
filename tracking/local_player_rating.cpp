/*
 * Finds the current game's playlist number and the local player's id, then asks the MMR wrapper
 * for that player's rating there. Each wrapper is tested before the next is fetched from it.
 */
#include "tracking/local_player_rating.h"

#include "host/wrappers/game_wrapper.h"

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
    // Declared outside the block because the id must outlast the controller and replication info
    // wrappers.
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
