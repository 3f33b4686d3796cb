#pragma once

#include <cstdint>
#include <utility>

#include "sandbox/game/host.h"
#include "sandbox/game/world_lock.h"

namespace sandbox {

// Runs body(host, owner) under the world lock when the address is a live plug-in seat of a live
// host, else answers the fallback.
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

// The same for a world object of type T.
template <typename T, typename Result, typename Body>
Result WithObject(std::uintptr_t address, Result fallback, Body&& body) {
    WorldLock lock(WorldMutex());
    T* object = FindObject<T>(address);
    if (object == nullptr) {
        return fallback;
    }
    return std::forward<Body>(body)(*object);
}

}  // namespace sandbox
