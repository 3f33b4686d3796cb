#pragma once

#include <cstdint>

#include "plugin/host_boundary.h"
#include "tracking/window_sync.h"

class GameWrapper;
class Veltrace;

// The points where a test may hold the toggle action; here they do nothing and compile to nothing.
struct NoToggleSeams {
    // The action has decided to send a command and is about to record it as the one in flight.
    static void AtDecision() noexcept {}
};

// What the toggle action decided to send, for the one step that records it.
struct MenuCommandDecision {
    std::uint64_t seenInFlight = 0;
    std::uint64_t toRecord = 0;
};

// Whether the toggle action is to send a command now: the window, counting a command still on its
// way, differs from the setting. If so, `decision` is the command to record in place of the one seen.
bool DecideMenuCommand(const Veltrace& plugin, MenuCommandDecision& decision) noexcept;

// Records the decided command unless another copy of the action recorded one meanwhile, and then
// sends it.
void SendDecidedMenuCommand(Veltrace& plugin, MenuCommandDecision decision);

// Brings the overlay window in line with enableMMRStatDisplay through the host's "togglemenu"
// command. Handed to GameWrapper::Execute so the command never runs inside a callback or the
// settings page; it decides when the host runs it, so any number of queued copies send at most one
// command between them.
//
// A command sent counts as the window's state until a window report answers it, since a host may
// run it a tick or more later (tracking/window_sync.h decides).
template <typename Seams>
struct BasicToggleOverlayWindow {
    Veltrace* plugin;

    void operator()(GameWrapper* /*unused*/) const {
        veltrace::GuardHostCall("ToggleOverlayWindow", [this] {
            MenuCommandDecision decision;
            if (plugin != nullptr && DecideMenuCommand(*plugin, decision)) {
                Seams::AtDecision();
                SendDecidedMenuCommand(*plugin, decision);
            }
        });
    }
};

using ToggleOverlayWindow = BasicToggleOverlayWindow<NoToggleSeams>;

// Whether the window, counting a command still on its way, differs from what the setting asks for.
bool OverlayWindowNeedsCommand(const Veltrace& plugin, std::int64_t now) noexcept;

// The host reports the window open or closed. Answers the command in flight, if it was this one; if
// the setting changed while it was on its way, has the host run the toggle action once more.
void NoteOverlayWindowState(Veltrace& plugin, bool open);
