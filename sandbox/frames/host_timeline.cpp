#include "sandbox/frames/host_timeline.h"

#include <cmath>

#include <fmt/format.h>

#include "sandbox/game/virtual_clock.h"

namespace sandbox::frames {

FrameImage RenderTimeline(OffscreenRenderer& frames, const std::vector<double>& seconds, std::optional<CropBox> crop) {
    if (!clock::IsVirtual() || seconds.empty()) return {};
    const std::int64_t start = sandbox::clock::Nanoseconds();
    std::vector<LabelledFrame> shots;
    double previous = 0.0;
    for (const double at : seconds) {
        // Time never runs backwards on a monotonic clock; such a time is left out.
        if (!std::isfinite(at) || at < previous) continue;
        previous = at;
        clock::SetNanoseconds(start + std::llround(at * static_cast<double>(clock::kNanosecondsPerSecond)));
        const FrameImage frame = frames.RenderFrame();
        if (frame.width == 0) continue;
        shots.push_back({Crop(frame, crop.value_or(OverlayCrop(frame.width, frame.height))), fmt::format("{:.2f} s", at)});
    }
    return shots.empty() ? FrameImage{} : ComposeStrip(shots);
}

}  // namespace sandbox::frames
