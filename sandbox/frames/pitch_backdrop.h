#pragma once

namespace sandbox::frames {

// Stands in for the game behind the overlay: a dark field with a faint pitch (outline, centre line,
// centre circle, goal boxes). Draws with fixed-function GL into the current context, in pixels.
void DrawPitchBackdrop(int width, int height);

}  // namespace sandbox::frames
