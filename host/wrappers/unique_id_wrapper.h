/*
 * Keeps an identity behind a single pointer, without ObjectWrapper's address field, so the wrapper
 * takes 8 bytes.
 */
#pragma once

#include <cstdint>
#include <memory>

// A player's online identity, copied freely.
class UniqueIDWrapper {
public:
    UniqueIDWrapper();
    UniqueIDWrapper(std::uintptr_t mem);
    UniqueIDWrapper(const UniqueIDWrapper& other);
    UniqueIDWrapper& operator=(UniqueIDWrapper rhs);
    ~UniqueIDWrapper();

protected:
    class Impl;
    std::unique_ptr<Impl> impl;
};
