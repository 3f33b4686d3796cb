/*
 * Maps the address of each registered object to its kind, so that an integer can be checked before
 * it is used as a pointer. RegisteredObject adds and removes the entries, and FindObject asks
 * IsLiveObject.
 */
#include "sandbox/game/object_registry.h"

#include <unordered_map>

#include "sandbox/game/world_lock.h"

namespace sandbox {

namespace {

// Leaked on purpose: objects with static storage may unregister after ordinary statics are gone.
std::unordered_map<std::uintptr_t, ObjectKind>& Registry() {
    static auto* registry = new std::unordered_map<std::uintptr_t, ObjectKind>();
    return *registry;
}

std::mutex& RegistryMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

}  // namespace

AnnotatedMutex& WorldMutex() {
    static auto* mutex = new AnnotatedMutex();
    return *mutex;
}

void RegisterObject(std::uintptr_t address, ObjectKind kind) {
    std::lock_guard lock(RegistryMutex());
    // Overwrites any entry already there, so a reused address takes the kind of its new object.
    Registry()[address] = kind;
}

void UnregisterObject(std::uintptr_t address) noexcept {
    std::lock_guard lock(RegistryMutex());
    Registry().erase(address);
}

bool IsLiveObject(std::uintptr_t address, ObjectKind kind) noexcept {
    if (address == 0) {
        return false;
    }
    std::lock_guard lock(RegistryMutex());
    const auto& registry = Registry();
    const auto found = registry.find(address);
    // The kind must match too: a player's address asked for as a Server is refused.
    return found != registry.end() && found->second == kind;
}

}  // namespace sandbox
