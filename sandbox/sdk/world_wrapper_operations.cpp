/*
 * Answers plug-in reads of players, controllers, games, playlists and stat events, each by a short
 * function given the live object for memory_address, with a default for when there is none. GetPRI
 * and GetPlaylist look up the linked object before handing out its address, so a link to a gone
 * object is not passed on. Video settings are read from a host instead of a world object.
 */
#include "host/wrappers/game_event_wrappers.h"
#include "host/wrappers/player_wrappers.h"
#include "host/wrappers/settings_wrapper.h"
#include "sandbox/game/world_objects.h"
#include "sandbox/sdk/host_access.h"

using sandbox::ControllerObject;
using sandbox::FindObject;
using sandbox::PlaylistObject;
using sandbox::PriObject;
using sandbox::ServerObject;
using sandbox::StatEventObject;
using sandbox::WithObject;

UniqueIDWrapper PlayerReplicationInfoWrapper::GetUniqueIdWrapper() {
    return WithObject<PriObject>(memory_address, UniqueIDWrapper(),
                                 [](PriObject& pri) { return UniqueIDWrapper(pri.uid); });
}

unsigned char PlayerReplicationInfoWrapper::GetTeamNum() {
    // A team of -1 would come out as 255, since the cast keeps the low eight bits.
    return WithObject<PriObject>(memory_address, static_cast<unsigned char>(0),
                                 [](PriObject& pri) { return static_cast<unsigned char>(pri.team); });
}

PriWrapper PlayerControllerWrapper::GetPRI() {
    return WithObject<ControllerObject>(memory_address, PriWrapper(), [](ControllerObject& controller) {
        // The controller may still name a player who has since left the world.
        return PriWrapper(FindObject<PriObject>(controller.pri) != nullptr ? controller.pri : 0);
    });
}

GameSettingPlaylistWrapper GameEventWrapper::GetPlaylist() {
    return WithObject<ServerObject>(memory_address, GameSettingPlaylistWrapper(), [](ServerObject& game) {
        // A gone playlist makes the address 0, so a live game can still give an empty wrapper.
        return GameSettingPlaylistWrapper(FindObject<PlaylistObject>(game.playlist) != nullptr ? game.playlist : 0);
    });
}

int GameSettingPlaylistWrapper::GetPlaylistId() {
    return WithObject<PlaylistObject>(memory_address, 0, [](PlaylistObject& playlist) { return playlist.id; });
}

std::string StatEventWrapper::GetEventName() {
    return WithObject<StatEventObject>(memory_address, std::string(), [](StatEventObject& event) { return event.name; });
}

VideoSettings SettingsWrapper::GetVideoSettings() {
    return sandbox::WithHost(memory_address, VideoSettings(), [](sandbox::Host& host) {
        VideoSettings settings;
        // Only the resolution follows the host; the values below are fixed.
        settings.Resolution = host.ResolutionLocked();
        settings.WindowMode = 0;
        settings.VSync = true;
        settings.MaxFPS = 60.0f;
        return settings;
    });
}
