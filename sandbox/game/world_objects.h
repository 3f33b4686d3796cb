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

}  // namespace sandbox
