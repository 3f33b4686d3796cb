#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/wrappers/object_wrapper.h"
#include "host/wrappers/unique_id_wrapper.h"

class MMRWrapper;

// Keeps a rating callback registered; destroying it unregisters the callback for good.
struct MMRNotifierToken {
    ~MMRNotifierToken();
    MMRNotifierToken(const MMRNotifierToken&) = delete;
    MMRNotifierToken& operator=(const MMRNotifierToken&) = delete;
    MMRNotifierToken(MMRNotifierToken&&) = default;
    MMRNotifierToken& operator=(MMRNotifierToken&&) = default;

private:
    // Only the rating service hands tokens out.
    friend class MMRWrapper;
    explicit MMRNotifierToken(unsigned long long token);

    unsigned long long token;
};

// The host's rating service.
class MMRWrapper : public ObjectWrapper {
public:
    MMRWrapper(std::uintptr_t mem);
    MMRWrapper(const MMRWrapper& other);
    MMRWrapper& operator=(MMRWrapper rhs);
    ~MMRWrapper();

    float GetPlayerMMR(UniqueIDWrapper playerID, int playlistID);
    // The callback runs on each rating report until the token is destroyed.
    std::unique_ptr<MMRNotifierToken> RegisterMMRNotifier(std::function<void(UniqueIDWrapper id)> callback);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
