#pragma once

#include <string>

#include "host/wrappers/object_wrapper.h"

class GameSettingPlaylistWrapper : public ObjectWrapper {
public:
    using ObjectWrapper::ObjectWrapper;

    explicit operator bool() const noexcept { return memory_address != 0; }
    bool IsNull() const noexcept { return memory_address == 0; }
    int GetPlaylistId();
};

class GameEventWrapper : public ActorWrapper {
public:
    using ActorWrapper::ActorWrapper;

    GameSettingPlaylistWrapper GetPlaylist();
};

// The game being played; the caller type of the game-function hooks.
class ServerWrapper : public GameEventWrapper {
public:
    using GameEventWrapper::GameEventWrapper;
};

class StatEventWrapper : public ObjectWrapper {
public:
    using ObjectWrapper::ObjectWrapper;

    std::string GetEventName();
};
