#pragma once

#include <optional>

// The settings page as the host's GUI draws it, from the variables' values to what the user changed.
namespace veltrace::settings {

// What the page shows: each variable's value, or nothing when it is not registered.
struct SettingsPageValues {
    std::optional<bool> enabled;
    std::optional<float> textScale;
    bool inOnlineGame = false;
};

// What the user changed on this frame of the page: nothing, or the value to write back.
struct SettingsPageChanges {
    std::optional<bool> enabled;
    std::optional<float> textScale;
};

// The check box, and while it is ticked (after this frame's click) the text size slider and, outside
// an online game, a note that the overlay shows in one. Without the on/off variable the box shows
// unticked and inert. Needs a current GUI context within a frame.
SettingsPageChanges DrawSettingsPage(const SettingsPageValues& values);

}  // namespace veltrace::settings
