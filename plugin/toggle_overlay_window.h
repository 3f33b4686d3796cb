#pragma once

#include <cstdint>

class GameWrapper;
class Veltrace;

// Brings the overlay window in line with enableMMRStatDisplay through the host's "togglemenu"
// command. Handed to GameWrapper::Execute so the command never runs inside a callback or the
// settings page; it decides when the host runs it, so any number of queued copies send at most one
// command between them.
//
// A command sent counts as the window's state until a window report answers it, since a host may
// run it a tick or more later; a command left unanswered for kMenuCommandPatienceNs is taken as lost,
// so a host that never reports cannot leave the window stuck.
struct ToggleOverlayWindow {
    Veltrace* plugin;

    void operator()(GameWrapper* unused) const;
};

inline constexpr std::int64_t kMenuCommandPatienceNs = 2'000'000'000;

// Whether the window, counting a command still on its way, differs from what the setting asks for.
bool OverlayWindowNeedsCommand(const Veltrace& plugin, std::int64_t now) noexcept;

// The host reports the window open or closed. Answers the command in flight, if it was this one; if
// the setting changed while it was on its way, has the host run the toggle action once more.
void NoteOverlayWindowState(Veltrace& plugin, bool open);
