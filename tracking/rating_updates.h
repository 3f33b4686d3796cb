#pragma once

#include <cstdint>
#include <optional>

#include "tracking/session_hand_over.h"

class GameWrapper;

// Rating reports. The callback itself, Veltrace::onMMRNotify, is defined in rating_updates.cpp around
// these parts.

// Takes a new rating (if one was read) into the session and starts the pop-up period when a result is
// pending. `now` is the monotonic clock in nanoseconds, stamped only when a period starts.
void ApplyRatingReport(std::optional<float> rating, std::int64_t now, Session& session) noexcept;

// The local player's rating in the current game's playlist; nothing when there is no game, playlist,
// controller or replication info.
std::optional<float> ReadLocalPlayerRating(GameWrapper& game);
