#pragma once

#include <cstdint>
#include <optional>

// When the overlay window needs a "togglemenu" command to match enableMMRStatDisplay, decided from
// plain values: the setting, the window's last reported state, the command still in flight and the
// clock. The command in flight is one word: the clock reading when it was sent, the state it asks for
// and a bit that marks it as on its way. An answer clears only that bit, so the word never goes back
// to a value a copy of the toggle action may have seen before deciding: a copy that saw no command in
// flight cannot record its own after another copy's command was sent and answered meanwhile.

// A command left unanswered this long is taken as lost, so a host that never reports cannot leave the
// window stuck.
inline constexpr std::int64_t kMenuCommandPatienceNs = 2'000'000'000;

// The word to record for a command sent at `now` that asks for `open`.
std::uint64_t SentCommand(std::int64_t now, bool open) noexcept;

// What the window will be once the host has run what it was sent: a command still on its way counts
// until it is answered or kMenuCommandPatienceNs have passed.
bool ExpectedOpen(std::uint64_t inFlight, bool open, std::int64_t now) noexcept;

// The word to record for a command to send now, or nothing when the window, counting a command on its
// way, already is what the setting asks for.
std::optional<std::uint64_t> MenuCommandToSend(std::uint64_t inFlight, bool wanted, bool open,
                                               std::int64_t now) noexcept;

// The word once a report that the window is `open` has answered `inFlight`, or nothing when it answers
// no command on its way.
std::optional<std::uint64_t> AnsweredCommand(std::uint64_t inFlight, bool open) noexcept;
