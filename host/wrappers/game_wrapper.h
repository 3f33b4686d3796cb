#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "host/wrappers/game_event_wrappers.h"
#include "host/wrappers/gui_manager_wrapper.h"
#include "host/wrappers/mmr_wrapper.h"
#include "host/wrappers/player_wrappers.h"
#include "host/wrappers/settings_wrapper.h"

// The plug-in's door to the game and the host's services. Each loaded plug-in gets its own,
// so the host can tell whose hooks and queued functions to drop when it unloads one.
class GameWrapper {
public:
    explicit GameWrapper(std::uintptr_t host = 0, std::uint64_t owner = 0) noexcept
        : memory_address(host), owner_(owner) {}

    SettingsWrapper GetSettings();
    std::filesystem::path GetDataFolder();
    MMRWrapper GetMMRWrapper();
    GuiManagerWrapper GetGUIManager();
    ServerWrapper GetCurrentGameState();
    PlayerControllerWrapper GetPlayerController();
    bool IsInOnlineGame();

    // After each run of the named game function, calls back with the caller, the address of the
    // function's parameter block and the function's name.
    template <typename T>
        requires std::is_base_of_v<ObjectWrapper, T>
    void HookEventWithCallerPost(std::string eventName,
                                 std::function<void(T caller, void* params, std::string eventName)> callback) {
        HookEventWithCallerPostRaw(std::move(eventName),
                                   [cb = std::move(callback)](std::uintptr_t caller, void* params, std::string name) {
                                       cb(T(caller), params, std::move(name));
                                   });
    }

    // Queues the function; the host runs it on its game thread at its next tick, never inside the caller.
    void Execute(std::function<void(GameWrapper*)> theLambda);

    std::uintptr_t memory_address;

private:
    void HookEventWithCallerPostRaw(std::string eventName,
                                    std::function<void(std::uintptr_t caller, void* params, std::string eventName)> callback);

    std::uint64_t owner_;
};
