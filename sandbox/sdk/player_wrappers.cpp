#include "host/wrappers/player_wrappers.h"
#include "sandbox/game/world_objects.h"
#include "sandbox/sdk/host_access.h"

using sandbox::ControllerObject;
using sandbox::FindObject;
using sandbox::PriObject;
using sandbox::WithObject;

UniqueIDWrapper PlayerReplicationInfoWrapper::GetUniqueIdWrapper() {
    return WithObject<PriObject>(memory_address, UniqueIDWrapper(),
                                 [](PriObject& pri) { return UniqueIDWrapper(pri.uid); });
}

unsigned char PlayerReplicationInfoWrapper::GetTeamNum() {
    return WithObject<PriObject>(memory_address, static_cast<unsigned char>(0),
                                 [](PriObject& pri) { return static_cast<unsigned char>(pri.team); });
}

PriWrapper PlayerControllerWrapper::GetPRI() {
    return WithObject<ControllerObject>(memory_address, PriWrapper(), [](ControllerObject& controller) {
        // The controller may still name a player who has since left the world.
        return PriWrapper(FindObject<PriObject>(controller.pri) != nullptr ? controller.pri : 0);
    });
}
