#pragma once

#include <optional>
#include <vector>

#include "sandbox/frames/gif_animation.h"
#include "sandbox/frames/offscreen_renderer.h"
#include "sandbox/frames/timeline_strip.h"

namespace sandbox::frames {

// One frame of the host at each time (seconds from now on the virtual clock, not decreasing), each
// cropped (default: around the overlay) and labelled with its time, side by side on one image. The
// clock is left at the last time. Empty when virtual time is off or no time is given.
FrameImage RenderTimeline(OffscreenRenderer& frames, const std::vector<double>& seconds,
                          std::optional<CropBox> crop = std::nullopt);

// The frames from `from` to `to` seconds from now at `perSecond` frames a second (the last one at `to`
// or just before), cropped around the overlay, as an animation shown at that rate as closely as GIF's
// hundredths of a second allow. The clock is left at the last frame. No frames when virtual time is
// off or the times or rate are not usable.
Animation RenderAnimation(OffscreenRenderer& frames, double from, double to, double perSecond);

}  // namespace sandbox::frames
