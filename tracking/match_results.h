#pragma once

#include <string_view>

#include "host/wrappers/game_event_wrappers.h"
#include "host/wrappers/player_wrappers.h"
#include "tracking/session.h"

// Match results from the stat ticker, in the order the hook uses them: the message read, the event
// tested, the outcome decided and counted.
enum class MatchOutcome { Win, Loss };

// What the game's stat-ticker function was called with: the player the message is about and the event.
struct TickerMessage {
    PriWrapper player;
    StatEventWrapper event;
};

// The parameter block as the game passes it: the player's address in word 0, the event's in word 2.
TickerMessage ReadTickerMessage(const void* params);

// Only the exact, case-sensitive stat event "Win" ends a match.
constexpr bool IsMatchResultEvent(std::string_view eventName) noexcept { return eventName == "Win"; }

// A win when the ticker player is the local player itself or shares the local player's team.
MatchOutcome DecideOutcome(PriWrapper& tickerPlayer, PriWrapper& localPlayer);

// Counts one result into the session unless one is already waiting for its rating report. Returns
// whether it counted.
bool ApplyMatchOutcome(MatchOutcome outcome, Session& session) noexcept;
