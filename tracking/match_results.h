#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Match results from the stat ticker. The hook itself, Veltrace::onStatTicker, is defined in
// match_results.cpp around these pure parts.
enum class MatchOutcome { Win, Loss };

// The plug-in's fields that one counted result changes, by reference.
struct MatchTally {
    std::int32_t& winStreak;
    std::int32_t& wins;
    std::int32_t& losses;
    std::array<float, 4>& changes;
    bool& gameEnded;
};

// Counts one result unless one is already waiting for its rating report. Returns whether it counted.
bool ApplyMatchOutcome(MatchOutcome outcome, MatchTally tally) noexcept;

// Only the exact, case-sensitive stat event "Win" ends a match.
constexpr bool IsMatchResultEvent(std::string_view eventName) noexcept { return eventName == "Win"; }
