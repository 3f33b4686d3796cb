#pragma once

#include <cstdint>

// A player's online identity; a plain value, copied freely.
class UniqueIDWrapper {
public:
    explicit UniqueIDWrapper(std::uint64_t uid = 0) noexcept : uid_(uid) {}

    std::uint64_t GetUID() const noexcept { return uid_; }
    bool operator==(const UniqueIDWrapper&) const = default;

private:
    std::uint64_t uid_;
};
