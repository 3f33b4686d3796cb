#pragma once

#include <cstdint>

// Every game object reaches a plug-in as a small value holding the object's address.
// Address 0 is the empty wrapper: it tests false and every operation on it is harmless.
class ObjectWrapper {
public:
    explicit ObjectWrapper(std::uintptr_t mem = 0) noexcept : memory_address(mem) {}

    std::uintptr_t memory_address;
};

class ActorWrapper : public ObjectWrapper {
public:
    using ObjectWrapper::ObjectWrapper;

    explicit operator bool() const noexcept { return memory_address != 0; }
    bool IsNull() const noexcept { return memory_address == 0; }
};
