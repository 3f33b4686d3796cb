#pragma once

#include <array>
#include <cstdint>
#include <optional>

class GameWrapper;

// Rating reports. The callback itself, Veltrace::onMMRNotify, is defined in rating_updates.cpp around
// these parts.

// The plug-in's fields that one rating report changes, by reference.
struct RatingReportState {
    float& currentMmr;
    std::array<float, 4>& changes;
    bool& gameEnded;
    bool& showChanges;
    std::int64_t& changesShownAt;
};

// Takes a new rating (if one was read) and starts the pop-up period when a result is pending.
// `now` is the monotonic clock in nanoseconds, stamped only when a period starts.
void ApplyRatingReport(std::optional<float> rating, std::int64_t now, RatingReportState state) noexcept;

// The local player's rating in the current game's playlist; nothing when there is no game, playlist,
// controller or replication info.
std::optional<float> ReadLocalPlayerRating(GameWrapper& game);
