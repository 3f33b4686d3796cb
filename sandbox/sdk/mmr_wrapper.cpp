#include "host/wrappers/mmr_wrapper.h"
#include "sandbox/sdk/host_access.h"

using sandbox::Host;

MMRNotifierToken::MMRNotifierToken(std::uintptr_t service, std::uint64_t id) noexcept : service_(service), id_(id) {}

MMRNotifierToken::~MMRNotifierToken() {
    try {
        sandbox::WorldLock lock(sandbox::WorldMutex());
        if (Host* host = Host::FromAddress(service_)) {
            host->RemoveNotifierLocked(lock, id_);
        }
    } catch (...) {
        // A destructor must not throw; a lock failure leaves the registration to the host's own end.
    }
}

std::unique_ptr<MMRNotifierToken> MMRWrapper::RegisterMMRNotifier(std::function<void(UniqueIDWrapper id)> callback) {
    if (!callback) {
        return nullptr;
    }
    const auto id = sandbox::WithHost(memory_address, std::uint64_t{0}, [&](Host& host) {
        return host.AddNotifierLocked(owner_, std::move(callback));
    });
    if (id == 0) {
        return nullptr;
    }
    return std::make_unique<MMRNotifierToken>(memory_address, id);
}

float MMRWrapper::GetPlayerMMR(UniqueIDWrapper playerID, int playlistID) {
    return sandbox::WithHost(memory_address, 0.0f, [&](Host& host) {
        return host.RatingLocked(playerID.GetUID(), playlistID).value_or(0.0f);
    });
}
