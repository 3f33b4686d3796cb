#pragma once

#include <cstdint>
#include <utility>

#include "sandbox/game/host.h"
#include "sandbox/game/world_lock.h"
#include "sandbox/sdk/wrapper_crash.h"

namespace sandbox {

// Runs body(host, owner) under the world lock when the address is a live plug-in seat of a live
// host, else answers the fallback. A body that calls the host's `...Locked` functions says so with
// REQUIRES(WorldMutex()) after its parameters, as the bodies below do.
template <typename Result, typename Body>
Result WithSeat(std::uintptr_t seat, Result fallback, Body&& body) {
    WorldLock lock(WorldMutex());
    std::uint64_t owner = 0;
    Host* host = Host::FromSeat(seat, owner);
    if (host == nullptr) {
        return fallback;
    }
    return std::forward<Body>(body)(*host, owner);
}

// The same for a wrapper the plug-in holds whose address is the seat (the rating service): any
// other address is the crash the real host would have, reported, with the fallback answered.
template <typename Result, typename Body>
Result WithWrappedSeat(const WrapperCall& call, std::uintptr_t seat, Result fallback, Body&& body) {
    bool found = false;
    Result result = WithSeat(seat, std::move(fallback), [&](Host& host, std::uint64_t owner) REQUIRES(WorldMutex()) {
        found = true;
        return std::forward<Body>(body)(host, owner);
    });
    if (!found) {
        ReportUnusableWrapper(call, seat);
    }
    return result;
}

// Runs body(object) under the world lock on the live object of type T at a wrapper's address. The
// real host reads game memory there whatever it holds, so any other address (0, gone, another kind)
// is reported as the crash it would be, and the fallback answered so the process goes on.
template <typename T, typename Result, typename Body>
Result WithObject(const WrapperCall& call, std::uintptr_t address, Result fallback, Body&& body) {
    WorldLock lock(WorldMutex());
    T* object = FindObject<T>(address);
    if (object == nullptr) {
        ReportUnusableWrapper(call, address);
        return fallback;
    }
    return std::forward<Body>(body)(*object);
}

}  // namespace sandbox
