#pragma once

#include <cstdint>
#include <memory>

// Every game object reaches a plug-in as a wrapper around the object's address. The host library
// defines every constructor, copy, assignment and destructor, and keeps what else it needs behind
// one private pointer a class, so a wrapper is laid out exactly as the host's own (see
// host/wrapper_sizes_check.cpp). Address 0 is the empty wrapper.
class ObjectWrapper {
public:
    ObjectWrapper(std::uintptr_t mem);

    std::uintptr_t memory_address;
};

class ActorWrapper : public ObjectWrapper {
public:
    ActorWrapper(std::uintptr_t mem);
    ActorWrapper(const ActorWrapper& other);
    ActorWrapper& operator=(ActorWrapper rhs);
    ~ActorWrapper();

    bool IsNull();
    bool IsNull() const;
    explicit operator bool();
    explicit operator bool() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
