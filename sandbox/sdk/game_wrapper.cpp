#include <utility>

#include "host/wrappers/game_wrapper.h"
#include "sandbox/sdk/host_access.h"

using sandbox::Host;

namespace {

// The game wrapper's answers: a sub-wrapper, or the empty one while the host is told to have nothing.
template <typename Result, typename Body>
Result Answer(std::uintptr_t address, Result empty, Body&& body) {
    return sandbox::WithHost(address, empty, [&](Host& host) {
        return host.FaultsLocked().emptyWrappers ? empty : std::forward<Body>(body)(host);
    });
}

}  // namespace

SettingsWrapper GameWrapper::GetSettings() {
    return Answer(memory_address, SettingsWrapper(), [this](Host&) { return SettingsWrapper(memory_address); });
}

std::filesystem::path GameWrapper::GetDataFolder() {
    return Answer(memory_address, std::filesystem::path(),
                  [](Host& host) { return host.DataFolderLocked(); });
}

MMRWrapper GameWrapper::GetMMRWrapper() {
    return Answer(memory_address, MMRWrapper(),
                  [this](Host&) { return MMRWrapper(memory_address, owner_); });
}

GuiManagerWrapper GameWrapper::GetGUIManager() {
    return Answer(memory_address, GuiManagerWrapper(),
                  [](Host& host) { return GuiManagerWrapper(host.GuiManagerAddressLocked()); });
}

ServerWrapper GameWrapper::GetCurrentGameState() {
    return Answer(memory_address, ServerWrapper(), [](Host& host) {
        const auto* game = host.CurrentGameLocked();
        return ServerWrapper(game == nullptr ? 0 : game->Address());
    });
}

PlayerControllerWrapper GameWrapper::GetPlayerController() {
    return Answer(memory_address, PlayerControllerWrapper(), [](Host& host) {
        const auto* controller = host.LocalControllerLocked();
        return PlayerControllerWrapper(controller == nullptr ? 0 : controller->Address());
    });
}

bool GameWrapper::IsInOnlineGame() {
    return sandbox::WithHost(memory_address, false,
                  [](Host& host) { return host.OnlineLocked() && host.CurrentGameLocked() != nullptr; });
}

void GameWrapper::Execute(std::function<void(GameWrapper*)> theLambda) {
    if (!theLambda) {
        return;
    }
    sandbox::WithHost(memory_address, 0, [&](Host& host) {
        host.QueueExecuteLocked(owner_, std::move(theLambda));
        return 0;
    });
}

void GameWrapper::HookEventWithCallerPostRaw(std::string eventName,
                                             std::function<void(std::uintptr_t, void*, std::string)> callback) {
    if (!callback) {
        return;
    }
    sandbox::WithHost(memory_address, 0, [&](Host& host) {
        host.AddHookLocked(owner_, eventName, std::move(callback));
        return 0;
    });
}
