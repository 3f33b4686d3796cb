/*
 * Wraps the running game, its playlist and its stat events. A plug-in gets from a game to its
 * playlist number by calling GetPlaylist, which ServerWrapper inherits, and then GetPlaylistId on
 * the result. Each level of the hierarchy adds one private pointer to its base, so the sizes grow
 * by 8 bytes a level.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/wrappers/object_wrapper.h"

class GameSettingPlaylistWrapper : public ObjectWrapper {
public:
    GameSettingPlaylistWrapper(std::uintptr_t mem);
    GameSettingPlaylistWrapper(const GameSettingPlaylistWrapper& other);
    // Taking the argument by value lets one operator serve both copies and temporaries.
    GameSettingPlaylistWrapper& operator=(GameSettingPlaylistWrapper rhs);
    // Must be defined where Impl is complete, because unique_ptr cannot delete an incomplete type.
    ~GameSettingPlaylistWrapper();

    bool IsNull() const;
    explicit operator bool() const;
    int GetPlaylistId();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

class GameEventWrapper : public ActorWrapper {
public:
    GameEventWrapper(std::uintptr_t mem);
    GameEventWrapper(const GameEventWrapper& other);
    GameEventWrapper& operator=(GameEventWrapper rhs);
    ~GameEventWrapper();

    GameSettingPlaylistWrapper GetPlaylist();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

class TeamGameEventWrapper : public GameEventWrapper {
public:
    TeamGameEventWrapper(std::uintptr_t mem);
    TeamGameEventWrapper(const TeamGameEventWrapper& other);
    TeamGameEventWrapper& operator=(TeamGameEventWrapper rhs);
    ~TeamGameEventWrapper();

private:
    class Impl;
    // Needed even though the class adds no calls: without it ServerWrapper would shrink from 40
    // bytes to 32.
    std::unique_ptr<Impl> impl;
};

// The game being played; the caller type of the game-function hooks.
class ServerWrapper : public TeamGameEventWrapper {
public:
    ServerWrapper(std::uintptr_t mem);
    ServerWrapper(const ServerWrapper& other);
    ServerWrapper& operator=(ServerWrapper rhs);
    ~ServerWrapper();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

// Derives from ObjectWrapper directly and so has no IsNull; an empty one shows only as
// memory_address 0.
class StatEventWrapper : public ObjectWrapper {
public:
    StatEventWrapper(std::uintptr_t mem);
    StatEventWrapper(const StatEventWrapper& other);
    StatEventWrapper& operator=(StatEventWrapper rhs);
    ~StatEventWrapper();

    std::string GetEventName();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
