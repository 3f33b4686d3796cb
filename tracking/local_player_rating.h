#pragma once

#include <optional>

class GameWrapper;

// The local player's rating in the current game's playlist; nothing when there is no game, playlist,
// controller or replication info.
std::optional<float> ReadLocalPlayerRating(GameWrapper& game);
