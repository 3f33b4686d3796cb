/*
 * Reads players and controllers through WithObject, which finds the live object under the world
 * lock, or records a crash and gives the fallback. GetPRI leads from a controller to its player,
 * whose wrapper then answers for id and team. Each step looks its address up again, so a player
 * who leaves between two calls is noticed at the second.
 */
#include "host/wrappers/player_wrappers.h"
#include "sandbox/game/world_objects.h"
#include "sandbox/sdk/host_access.h"
#include "sandbox/sdk/wrapper_members.h"

using sandbox::ControllerObject;
using sandbox::FindObject;
using sandbox::PriObject;
using sandbox::WithObject;

SANDBOX_OBJECT_WRAPPER_MEMBERS(PlayerReplicationInfoWrapper, ActorWrapper)
SANDBOX_OBJECT_WRAPPER_MEMBERS(PriXWrapper, PlayerReplicationInfoWrapper)
SANDBOX_OBJECT_WRAPPER_MEMBERS(PriWrapper, PriXWrapper)
SANDBOX_OBJECT_WRAPPER_MEMBERS(PlayerControllerWrapper, ActorWrapper)

UniqueIDWrapper PlayerReplicationInfoWrapper::GetUniqueIdWrapper() {
    const std::uint64_t uid =
        WithObject<PriObject>({this, "GetUniqueIdWrapper", "PlayerReplicationInfoWrapper"}, memory_address,
                              std::uint64_t{0}, [](PriObject& pri) { return pri.uid; });
    // An id of 0, from the fallback or the player itself, gives an empty wrapper without asking
    // for an id record.
    return UniqueIDWrapper(uid == 0 ? 0 : sandbox::UniqueIdAddress(uid));
}

unsigned char PlayerReplicationInfoWrapper::GetTeamNum() {
    // The cast keeps the low eight bits, so a team of -1 would read as 255.
    return WithObject<PriObject>({this, "GetTeamNum", "PlayerReplicationInfoWrapper"}, memory_address,
                                 static_cast<unsigned char>(0),
                                 [](PriObject& pri) { return static_cast<unsigned char>(pri.team); });
}

PriWrapper PlayerControllerWrapper::GetPRI() {
    return PriWrapper(
        WithObject<ControllerObject>({this, "GetPRI", "PlayerControllerWrapper"}, memory_address, std::uintptr_t{0},
                                     [](ControllerObject& controller) REQUIRES(sandbox::WorldMutex()) {
                                         // The controller may still name a player who has since left the world.
                                         return FindObject<PriObject>(controller.pri) != nullptr ? controller.pri : 0;
                                     }));
}
