#pragma once

class GameWrapper;
class Veltrace;

// Opens or closes the overlay window through the host's "togglemenu" command. Handed to
// GameWrapper::Execute so the command never runs inside a callback or the settings page.
struct ToggleOverlayWindow {
    Veltrace* plugin;

    void operator()(GameWrapper* unused) const;
};
