#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "host/wrappers/game_event_wrappers.h"
#include "host/wrappers/gui_manager_wrapper.h"
#include "host/wrappers/mmr_wrapper.h"
#include "host/wrappers/player_wrappers.h"
#include "host/wrappers/settings_wrapper.h"

// The plug-in's door to the game and the host's services. Each loaded plug-in gets its own, so the
// host can tell whose hooks and queued functions to drop when it unloads one.
class GameWrapper {
public:
    GameWrapper(std::uintptr_t mem, long pluginType, std::type_index idx);
    GameWrapper(const GameWrapper& other);
    GameWrapper& operator=(GameWrapper rhs);
    ~GameWrapper();

    SettingsWrapper GetSettings();
    std::filesystem::path GetDataFolder();
    MMRWrapper GetMMRWrapper();
    GuiManagerWrapper GetGUIManager();
    ServerWrapper GetCurrentGameState();
    PlayerControllerWrapper GetPlayerController();
    bool IsInOnlineGame();

    // After each run of the named game function, calls back with the caller, the address of the
    // function's parameter block and the function's name. The host library holds the instantiations
    // (for ServerWrapper, below).
    template <typename T, typename std::enable_if<std::is_base_of<ObjectWrapper, T>::value>::type* = nullptr>
    void HookEventWithCallerPost(std::string eventName,
                                 std::function<void(T caller, void* params, std::string eventName)> callback);

    // Queues the function; the host runs it on its game thread at its next tick, never inside the caller.
    void Execute(std::function<void(GameWrapper*)> theLambda);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

extern template void GameWrapper::HookEventWithCallerPost<ServerWrapper>(
    std::string eventName, std::function<void(ServerWrapper caller, void* params, std::string eventName)> callback);
