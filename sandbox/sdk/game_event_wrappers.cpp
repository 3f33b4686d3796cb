/*
 * Answers questions about games, playlists and stat events by looking up the live object at the
 * wrapper's address under the world lock. WithObject records a crash and gives the fallback when
 * no such object is there. GetPlaylist hands on an address that GetPlaylistId looks up afresh, so
 * a playlist that goes in between is caught there.
 */
#include "host/wrappers/game_event_wrappers.h"
#include "sandbox/game/world_objects.h"
#include "sandbox/sdk/host_access.h"
#include "sandbox/sdk/wrapper_members.h"

using sandbox::FindObject;
using sandbox::PlaylistObject;
using sandbox::ServerObject;
using sandbox::StatEventObject;
using sandbox::WithObject;

SANDBOX_OBJECT_WRAPPER_MEMBERS(GameSettingPlaylistWrapper, ObjectWrapper)
SANDBOX_OBJECT_WRAPPER_MEMBERS(GameEventWrapper, ActorWrapper)
SANDBOX_OBJECT_WRAPPER_MEMBERS(TeamGameEventWrapper, GameEventWrapper)
SANDBOX_OBJECT_WRAPPER_MEMBERS(ServerWrapper, TeamGameEventWrapper)
SANDBOX_OBJECT_WRAPPER_MEMBERS(StatEventWrapper, ObjectWrapper)

bool GameSettingPlaylistWrapper::IsNull() const { return memory_address == 0; }
// True for any nonzero address, even one whose playlist is gone.
GameSettingPlaylistWrapper::operator bool() const { return memory_address != 0; }

GameSettingPlaylistWrapper GameEventWrapper::GetPlaylist() {
    return GameSettingPlaylistWrapper(
        WithObject<ServerObject>({this, "GetPlaylist", "GameEventWrapper"}, memory_address, std::uintptr_t{0},
                                 [](ServerObject& game) REQUIRES(sandbox::WorldMutex()) {
                                     // A live game whose playlist is gone yields 0, an empty
                                     // wrapper, with no crash recorded until GetPlaylistId is
                                     // called on it.
                                     return FindObject<PlaylistObject>(game.playlist) != nullptr ? game.playlist : 0;
                                 }));
}

int GameSettingPlaylistWrapper::GetPlaylistId() {
    return WithObject<PlaylistObject>({this, "GetPlaylistId", "GameSettingPlaylistWrapper"}, memory_address, 0,
                                      [](PlaylistObject& playlist) { return playlist.id; });
}

std::string StatEventWrapper::GetEventName() {
    return WithObject<StatEventObject>({this, "GetEventName", "StatEventWrapper"}, memory_address, std::string(),
                                       [](StatEventObject& event) { return event.name; });
}
