/*
 * Looks up ratings and registers rating callbacks for the plug-in whose seat the wrapper holds.
 * RegisterMMRNotifier gives out a token that owns the registration: destroying the token removes
 * the callback, so the plug-in must keep it as long as it wants reports. WithWrappedSeat takes the
 * world lock, and records a crash for a seat that is not live.
 */
#include "host/wrappers/mmr_wrapper.h"
#include "sandbox/sdk/host_access.h"
#include "sandbox/sdk/unique_id_wrapper.h"
#include "sandbox/sdk/wrapper_members.h"

using sandbox::Host;

// memory_address is the plug-in's seat (sandbox::PluginSeat).
SANDBOX_OBJECT_WRAPPER_MEMBERS(MMRWrapper, ObjectWrapper)

// The token is the address of the notifier's registration.
MMRNotifierToken::MMRNotifierToken(unsigned long long value) : token(value) {}

MMRNotifierToken::~MMRNotifierToken() {
    try {
        sandbox::WorldLock lock(sandbox::WorldMutex());
        Host::RemoveNotifierAt(lock, static_cast<std::uintptr_t>(token));
    } catch (...) {  // NOLINT(bugprone-empty-catch)
        // A destructor must not throw; a lock failure leaves the registration to the host's own end.
    }
}

std::unique_ptr<MMRNotifierToken> MMRWrapper::RegisterMMRNotifier(std::function<void(UniqueIDWrapper id)> callback) {
    const auto token = sandbox::WithWrappedSeat(
        {this, "RegisterMMRNotifier", "MMRWrapper"}, memory_address, std::uintptr_t{0},
        [&](Host& host, std::uint64_t owner) REQUIRES(sandbox::WorldMutex()) {
            if (!callback) {
                sandbox::ReportEmptyFunction("RegisterMMRNotifier", "at the next rating report");
                return std::uintptr_t{0};
            }
            return host.AddNotifierLocked(owner, std::move(callback));
        });
    // A dead seat and an empty function both end here as 0, already reported, so no token is made
    // for them.
    if (token == 0) {
        return nullptr;
    }
    return std::unique_ptr<MMRNotifierToken>(new MMRNotifierToken(token));
}

float MMRWrapper::GetPlayerMMR(UniqueIDWrapper playerID, int playlistID) {
    const std::uint64_t uid = sandbox::UidOf(playerID);
    return sandbox::WithWrappedSeat({this, "GetPlayerMMR", "MMRWrapper"}, memory_address, 0.0f,
                                    [&](Host& host, std::uint64_t) REQUIRES(sandbox::WorldMutex()) {
                                        // A player with no rating in the playlist reads as 0, as
                                        // does a dead seat, which is also reported.
                                        return host.RatingLocked(uid, playlistID).value_or(0.0f);
                                    });
}
