#pragma once

#include "host/wrappers/object_wrapper.h"
#include "host/wrappers/unique_id_wrapper.h"

class PlayerReplicationInfoWrapper : public ActorWrapper {
public:
    using ActorWrapper::ActorWrapper;

    UniqueIDWrapper GetUniqueIdWrapper();
    unsigned char GetTeamNum();
};

class PriWrapper : public PlayerReplicationInfoWrapper {
public:
    using PlayerReplicationInfoWrapper::PlayerReplicationInfoWrapper;
};

class PlayerControllerWrapper : public ActorWrapper {
public:
    using ActorWrapper::ActorWrapper;

    PriWrapper GetPRI();
};
