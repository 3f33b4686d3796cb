#include "host/wrappers/game_event_wrappers.h"
#include "sandbox/game/world_objects.h"
#include "sandbox/sdk/host_access.h"

using sandbox::FindObject;
using sandbox::PlaylistObject;
using sandbox::ServerObject;
using sandbox::StatEventObject;
using sandbox::WithObject;

GameSettingPlaylistWrapper GameEventWrapper::GetPlaylist() {
    return WithObject<ServerObject>(memory_address, GameSettingPlaylistWrapper(), [](ServerObject& game) {
        return GameSettingPlaylistWrapper(FindObject<PlaylistObject>(game.playlist) != nullptr ? game.playlist : 0);
    });
}

int GameSettingPlaylistWrapper::GetPlaylistId() {
    return WithObject<PlaylistObject>(memory_address, 0, [](PlaylistObject& playlist) { return playlist.id; });
}

std::string StatEventWrapper::GetEventName() {
    return WithObject<StatEventObject>(memory_address, std::string(), [](StatEventObject& event) { return event.name; });
}
