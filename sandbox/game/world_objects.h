#pragma once

#include <cstdint>
#include <string>

#include "sandbox/game/object_registry.h"

namespace sandbox {

// A player's replication info: who they are and which team they play for.
struct PriObject : RegisteredObject<ObjectKind::Pri> {
    std::string name;
    std::uint64_t uid = 0;
    std::uint8_t team = 0;
};

// The local player's controller; its PRI may be missing (address 0).
struct ControllerObject : RegisteredObject<ObjectKind::Controller> {
    std::uintptr_t pri = 0;
};

struct PlaylistObject : RegisteredObject<ObjectKind::Playlist> {
    int id = 0;
};

// The game being played; its playlist may be missing (address 0).
struct ServerObject : RegisteredObject<ObjectKind::Server> {
    std::uintptr_t playlist = 0;
};

struct StatEventObject : RegisteredObject<ObjectKind::StatEvent> {
    std::string name;
};

// What the host hands one plug-in: its game wrapper, console manager and rating service all name
// this seat, which tells the host they are that plug-in's.
struct PluginSeat : RegisteredObject<ObjectKind::PluginSeat> {
    std::uintptr_t host = 0;
    std::uint64_t owner = 0;
};

// A player's online identity. One record a distinct id, kept for the whole process, so an id
// wrapper the plug-in holds never outlives what it names and handing one out never allocates.
struct UniqueIdObject : RegisteredObject<ObjectKind::UniqueId> {
    std::uint64_t uid = 0;
};

// The address of the record of the id, made at its first use.
std::uintptr_t UniqueIdAddress(std::uint64_t uid);
// The id at a record's address; 0 for 0 or any address that is not a record.
std::uint64_t UidAtAddress(std::uintptr_t address) noexcept;

}  // namespace sandbox
