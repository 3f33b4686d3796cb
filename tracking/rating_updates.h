#pragma once

#include <cstdint>
#include <optional>

#include "tracking/session.h"

class GameWrapper;

// Rating reports: the rating read from the host, then its change taken into the session.

// The local player's rating and the playlist it is for, as the host's rating service reports it.
struct PlaylistRating {
    int playlistId = 0;
    float rating = 0.0f;
};

// The local player's rating in the current game's playlist; nothing when there is no game, playlist,
// controller or replication info.
std::optional<PlaylistRating> ReadLocalPlayerRating(GameWrapper& game);

// Takes a new rating (if one was read) into the session and starts the pop-up period when a result is
// pending. `now` is the monotonic clock in nanoseconds, stamped only when a period starts. Returns
// whether the report changed anything, that is whether there is a moment to publish.
bool ApplyRatingReport(std::optional<float> rating, std::int64_t now, Session& session) noexcept;
