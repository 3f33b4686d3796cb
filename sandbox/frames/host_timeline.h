#pragma once

#include <optional>
#include <vector>

#include "sandbox/frames/offscreen_renderer.h"
#include "sandbox/frames/timeline_strip.h"

namespace sandbox::frames {

// One frame of the host at each time (seconds from now on the virtual clock, not decreasing), each
// cropped (default: around the overlay) and labelled with its time, side by side on one image. The
// clock is left at the last time. Empty when virtual time is off or no time is given.
FrameImage RenderTimeline(OffscreenRenderer& frames, const std::vector<double>& seconds,
                          std::optional<CropBox> crop = std::nullopt);

}  // namespace sandbox::frames
