#include <stdexcept>
#include <utility>

#include "host/wrappers/game_wrapper.h"
#include "sandbox/sdk/host_access.h"
#include "sandbox/sdk/wrapper_members.h"

using sandbox::Host;

// The impl pointer holds the plug-in's seat (sandbox::PluginSeat); the sandbox tells plug-ins apart
// by their seats, so the plug-in's type is not kept.
SANDBOX_HANDLE_WRAPPER_MEMBERS(GameWrapper)

GameWrapper::GameWrapper(std::uintptr_t mem, long, std::type_index) : impl(sandbox::HandleTo<Impl>(mem)) {}

namespace {

// The game wrapper's answers: a sub-wrapper, or the empty one while the host is told to have nothing.
template <typename Result, typename Body>
Result Answer(std::uintptr_t seat, Result empty, Body&& body) {
    return sandbox::WithSeat(seat, empty, [&](Host& host, std::uint64_t) {
        return host.FaultsLocked().emptyWrappers ? empty : std::forward<Body>(body)(host);
    });
}

}  // namespace

SettingsWrapper GameWrapper::GetSettings() { return SettingsWrapper(); }

std::filesystem::path GameWrapper::GetDataFolder() {
    return Answer(sandbox::HandleAddress(impl), std::filesystem::path(),
                  [](Host& host) { return host.DataFolderLocked(); });
}

MMRWrapper GameWrapper::GetMMRWrapper() {
    const std::uintptr_t seat = sandbox::HandleAddress(impl);
    return Answer(seat, MMRWrapper(0), [seat](Host&) { return MMRWrapper(seat); });
}

GuiManagerWrapper GameWrapper::GetGUIManager() {
    return Answer(sandbox::HandleAddress(impl), GuiManagerWrapper(0),
                  [](Host& host) { return GuiManagerWrapper(host.GuiManagerAddressLocked()); });
}

ServerWrapper GameWrapper::GetCurrentGameState() {
    return Answer(sandbox::HandleAddress(impl), ServerWrapper(0), [](Host& host) {
        const auto* game = host.CurrentGameLocked();
        return ServerWrapper(game == nullptr ? 0 : game->Address());
    });
}

PlayerControllerWrapper GameWrapper::GetPlayerController() {
    return Answer(sandbox::HandleAddress(impl), PlayerControllerWrapper(0), [](Host& host) {
        const auto* controller = host.LocalControllerLocked();
        return PlayerControllerWrapper(controller == nullptr ? 0 : controller->Address());
    });
}

bool GameWrapper::IsInOnlineGame() {
    return sandbox::WithSeat(sandbox::HandleAddress(impl), false, [](Host& host, std::uint64_t) {
        if (host.FaultsLocked().onlineQueryThrows) {
            throw std::runtime_error("IsInOnlineGame: the game's state could not be read");
        }
        return host.OnlineLocked() && host.CurrentGameLocked() != nullptr;
    });
}

void GameWrapper::Execute(std::function<void(GameWrapper*)> theLambda) {
    if (!theLambda) {
        return;
    }
    sandbox::WithSeat(sandbox::HandleAddress(impl), 0, [&](Host& host, std::uint64_t owner) {
        host.QueueExecuteLocked(owner, std::move(theLambda));
        return 0;
    });
}

template <typename T, typename std::enable_if<std::is_base_of<ObjectWrapper, T>::value>::type*>
void GameWrapper::HookEventWithCallerPost(std::string eventName,
                                          std::function<void(T caller, void* params, std::string eventName)> callback) {
    if (!callback) {
        return;
    }
    sandbox::WithSeat(sandbox::HandleAddress(impl), 0, [&](Host& host, std::uint64_t owner) {
        host.AddHookLocked(owner, eventName,
                           [call = std::move(callback)](std::uintptr_t caller, void* params, std::string name) {
                               call(T(caller), params, std::move(name));
                           });
        return 0;
    });
}

template void GameWrapper::HookEventWithCallerPost<ServerWrapper>(
    std::string eventName, std::function<void(ServerWrapper caller, void* params, std::string eventName)> callback);
