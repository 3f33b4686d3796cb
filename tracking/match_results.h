#pragma once

#include <string_view>

#include "tracking/session_hand_over.h"

// Match results from the stat ticker. The hook itself, Veltrace::onStatTicker, is defined in
// match_results.cpp around these pure parts.
enum class MatchOutcome { Win, Loss };

// Counts one result into the session unless one is already waiting for its rating report. Returns
// whether it counted.
bool ApplyMatchOutcome(MatchOutcome outcome, Session& session) noexcept;

// Only the exact, case-sensitive stat event "Win" ends a match.
constexpr bool IsMatchResultEvent(std::string_view eventName) noexcept { return eventName == "Win"; }
