#pragma once

#include <cstdint>

#include "sandbox/game/world_lock.h"

namespace sandbox {

enum class ObjectKind : std::uint8_t {
    Host,
    Pri,
    Controller,
    Server,
    Playlist,
    StatEvent,
    CVar,
    PluginSeat,
    UniqueId,
    Notifier
};

// Addresses handed out inside wrappers are only ever dereferenced after this registry vouches for them,
// so 0, unknown and stale addresses stay harmless. The registry has a lock of its own, taken after
// WorldMutex() when both are held; an object found stays alive only while WorldMutex() is held.
void RegisterObject(std::uintptr_t address, ObjectKind kind);
void UnregisterObject(std::uintptr_t address) noexcept;
bool IsLiveObject(std::uintptr_t address, ObjectKind kind) noexcept;

// Base of every object a wrapper may point at; it registers itself for its whole life.
template <ObjectKind Kind>
class RegisteredObject {
public:
    static constexpr ObjectKind kKind = Kind;

    RegisteredObject() { RegisterObject(Address(), Kind); }
    ~RegisteredObject() { UnregisterObject(Address()); }
    RegisteredObject(const RegisteredObject&) = delete;
    RegisteredObject& operator=(const RegisteredObject&) = delete;

    std::uintptr_t Address() const noexcept { return reinterpret_cast<std::uintptr_t>(this); }
};

// The live object of type T at the address, or null. Call with WorldMutex() held and use the object
// only while it is held.
template <typename T>
T* FindObject(std::uintptr_t address) noexcept REQUIRES(WorldMutex()) {
    if (!IsLiveObject(address, T::kKind)) {
        return nullptr;
    }
    return static_cast<T*>(reinterpret_cast<RegisteredObject<T::kKind>*>(address));
}

}  // namespace sandbox
