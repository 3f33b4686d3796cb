#pragma once

#include <optional>

// The settings page's widgets as the host's GUI draws them, each from the value it shows to what the
// user changed. The page is drawn a widget at a time so that each variable is read only once the page
// needs it, in the order the page draws: the text size and the game's state only while the box is
// ticked. Each needs a current GUI context within a frame.
namespace veltrace::settings {

// The "Enable Veltrace" check box on the on/off variable's value (nothing: the variable is not
// registered, so the box shows unticked and inert). The new value when the user clicked it this frame.
std::optional<bool> DrawEnableCheckBox(std::optional<bool> enabled);

// The text size slider on the size variable's value. The new size when the user moved it this frame.
std::optional<float> DrawTextScaleSlider(float textScale);

// The note shown while the overlay is on outside an online game.
void DrawJoinGameNote();

}  // namespace veltrace::settings
