/*
 * Leads from a player's controller to that player's team and online identity: GetPRI returns a
 * PriWrapper, which inherits GetTeamNum and GetUniqueIdWrapper from the base two levels up. The
 * destructors are not virtual, so a wrapper must not be deleted through a pointer to its base.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "host/wrappers/object_wrapper.h"
#include "host/wrappers/unique_id_wrapper.h"

class PlayerReplicationInfoWrapper : public ActorWrapper {
public:
    PlayerReplicationInfoWrapper(std::uintptr_t mem);
    PlayerReplicationInfoWrapper(const PlayerReplicationInfoWrapper& other);
    PlayerReplicationInfoWrapper& operator=(PlayerReplicationInfoWrapper rhs);
    ~PlayerReplicationInfoWrapper();

    // An unsigned char prints as a character in a stream; convert it to int first.
    unsigned char GetTeamNum();
    UniqueIDWrapper GetUniqueIdWrapper();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

class PriXWrapper : public PlayerReplicationInfoWrapper {
public:
    PriXWrapper(std::uintptr_t mem);
    PriXWrapper(const PriXWrapper& other);
    PriXWrapper& operator=(PriXWrapper rhs);
    ~PriXWrapper();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

class PriWrapper : public PriXWrapper {
public:
    PriWrapper(std::uintptr_t mem);
    PriWrapper(const PriWrapper& other);
    PriWrapper& operator=(PriWrapper rhs);
    ~PriWrapper();

private:
    class Impl;
    // The fourth private pointer in the chain: 8 bytes of address + 4 * 8 = 40.
    std::unique_ptr<Impl> impl;
};

// No default constructor: an empty controller is PlayerControllerWrapper(0).
class PlayerControllerWrapper : public ActorWrapper {
public:
    PlayerControllerWrapper(std::uintptr_t mem);
    PlayerControllerWrapper(const PlayerControllerWrapper& other);
    PlayerControllerWrapper& operator=(PlayerControllerWrapper rhs);
    ~PlayerControllerWrapper();

    PriWrapper GetPRI();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
