/*
 * Turns the seat in a plug-in's game wrapper into a live host and that plug-in's owner id, then
 * reads the host's state or leaves it a callback, with the world lock held. A seat that is no
 * longer live gives the fallback and records no crash. Data folder, current game and local
 * controller go through Answer, so the emptyWrappers fault blanks them; the other operations do
 * not check it. Execute and hook registration pass the owner id along with the function, and
 * neither calls it.
 */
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
    // The fallback is passed as a copy because the body still reads empty by reference; moving it
    // in could blank the fault's answer.
    return sandbox::WithSeat(seat, empty, [&](Host& host, std::uint64_t) REQUIRES(sandbox::WorldMutex()) {
        return host.FaultsLocked().emptyWrappers ? empty : std::forward<Body>(body)(host);
    });
}

}  // namespace

// Carries no seat: SettingsWrapper::GetVideoSettings finds its host by itself.
SettingsWrapper GameWrapper::GetSettings() { return SettingsWrapper(); }

std::filesystem::path GameWrapper::GetDataFolder() {
    return Answer(sandbox::HandleAddress(impl), std::filesystem::path(),
                  [](Host& host) REQUIRES(sandbox::WorldMutex()) { return host.DataFolderLocked(); });
}

// The game always has its rating service and GUI manager, whatever else it lacks.
MMRWrapper GameWrapper::GetMMRWrapper() {
    const std::uintptr_t seat = sandbox::HandleAddress(impl);
    // The seat serves as the service's address, so WithSeat only checks that it is live;
    // MMRWrapper checks it again on each operation.
    return MMRWrapper(sandbox::WithSeat(seat, std::uintptr_t{0}, [seat](Host&, std::uint64_t) { return seat; }));
}

GuiManagerWrapper GameWrapper::GetGUIManager() {
    // GuiManagerWrapper casts this address to a FontRegistry without a lookup, so it must be that
    // or 0.
    return GuiManagerWrapper(sandbox::WithSeat(
        sandbox::HandleAddress(impl), std::uintptr_t{0},
        [](Host& host, std::uint64_t) REQUIRES(sandbox::WorldMutex()) { return host.GuiManagerAddressLocked(); }));
}

ServerWrapper GameWrapper::GetCurrentGameState() {
    return ServerWrapper(
        Answer(sandbox::HandleAddress(impl), std::uintptr_t{0}, [](Host& host) REQUIRES(sandbox::WorldMutex()) {
            // With no current game the pointer is null, and the resulting 0 makes an empty
            // ServerWrapper.
            const auto* game = host.CurrentGameLocked();
            return game == nullptr ? 0 : game->Address();
        }));
}

PlayerControllerWrapper GameWrapper::GetPlayerController() {
    return PlayerControllerWrapper(
        Answer(sandbox::HandleAddress(impl), std::uintptr_t{0}, [](Host& host) REQUIRES(sandbox::WorldMutex()) {
            const auto* controller = host.LocalControllerLocked();
            return controller == nullptr ? 0 : controller->Address();
        }));
}

bool GameWrapper::IsInOnlineGame() {
    return sandbox::WithSeat(sandbox::HandleAddress(impl), false,
                             [](Host& host, std::uint64_t) REQUIRES(sandbox::WorldMutex()) {
                                 if (host.FaultsLocked().onlineQueryThrows) {
                                     throw std::runtime_error("IsInOnlineGame: the game's state could not be read");
                                 }
                                 // An online host with no current game answers false.
                                 return host.OnlineLocked() && host.CurrentGameLocked() != nullptr;
                             });
}

void GameWrapper::Execute(std::function<void(GameWrapper*)> theLambda) {
    sandbox::WithSeat(sandbox::HandleAddress(impl), 0,
                      [&](Host& host, std::uint64_t owner) REQUIRES(sandbox::WorldMutex()) {
                          // An empty function would throw only when called later, so it is
                          // reported here and not queued.
                          if (!theLambda) {
                              sandbox::ReportEmptyFunction("Execute", "at its next tick");
                          } else {
                              host.QueueExecuteLocked(owner, std::move(theLambda));
                          }
                          return 0;
                      });
}

template <typename T, typename std::enable_if<std::is_base_of<ObjectWrapper, T>::value>::type*>
void GameWrapper::HookEventWithCallerPost(std::string eventName,
                                          std::function<void(T caller, void* params, std::string eventName)> callback) {
    sandbox::WithSeat(
        sandbox::HandleAddress(impl), 0, [&](Host& host, std::uint64_t owner) REQUIRES(sandbox::WorldMutex()) {
            if (!callback) {
                sandbox::ReportEmptyFunction("HookEventWithCallerPost", "after the function's next run");
                return 0;
            }
            // The host passes callers as plain addresses, so this adapter builds a T from the
            // address at each run.
            host.AddHookLocked(owner, eventName,
                               [call = std::move(callback)](std::uintptr_t caller, void* params, std::string name) {
                                   call(T(caller), params, std::move(name));
                               });
            return 0;
        });
}

// The template's body lives in this source file, so each caller type used elsewhere needs an
// instantiation here or it will not link.
template void GameWrapper::HookEventWithCallerPost<ServerWrapper>(
    std::string eventName, std::function<void(ServerWrapper caller, void* params, std::string eventName)> callback);
