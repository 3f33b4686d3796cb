#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/wrappers/unique_id_wrapper.h"

// Keeps a rating callback registered; destroying it unregisters the callback for good.
class MMRNotifierToken {
public:
    MMRNotifierToken(std::uintptr_t service, std::uint64_t id) noexcept;
    ~MMRNotifierToken();
    MMRNotifierToken(const MMRNotifierToken&) = delete;
    MMRNotifierToken& operator=(const MMRNotifierToken&) = delete;

private:
    std::uintptr_t service_;
    std::uint64_t id_;
};

// The host's rating service.
class MMRWrapper {
public:
    explicit MMRWrapper(std::uintptr_t service = 0, std::uint64_t owner = 0) noexcept
        : memory_address(service), owner_(owner) {}

    explicit operator bool() const noexcept { return memory_address != 0; }

    // The callback runs on each rating report until the token is destroyed.
    std::unique_ptr<MMRNotifierToken> RegisterMMRNotifier(std::function<void(UniqueIDWrapper id)> callback);
    float GetPlayerMMR(UniqueIDWrapper playerID, int playlistID);

    std::uintptr_t memory_address;

private:
    std::uint64_t owner_;
};
