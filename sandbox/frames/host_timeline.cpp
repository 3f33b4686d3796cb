#include "sandbox/frames/host_timeline.h"

#include <cmath>

#include <fmt/format.h>

#include "sandbox/game/virtual_clock.h"

namespace sandbox::frames {

namespace {

struct Moment {
    double seconds;
    FrameImage frame;
};

// The host's frame at each time from the start, cropped; times that would run the clock backwards and
// frames the host skipped are left out.
std::vector<Moment> RenderMoments(OffscreenRenderer& frames, const std::vector<double>& seconds,
                                  std::optional<CropBox> crop) {
    std::vector<Moment> moments;
    if (!clock::IsVirtual()) {
        return moments;
    }
    const std::int64_t start = clock::Nanoseconds();
    double previous = 0.0;
    for (const double at : seconds) {
        if (!std::isfinite(at) || at < previous) {
            continue;
        }
        previous = at;
        clock::SetNanoseconds(start + std::llround(at * static_cast<double>(clock::kNanosecondsPerSecond)));
        const FrameImage frame = frames.RenderFrame();
        if (frame.width == 0) {
            continue;
        }
        moments.push_back({at, Crop(frame, crop.value_or(OverlayCrop(frame.width, frame.height)))});
    }
    return moments;
}

}  // namespace

FrameImage RenderTimeline(OffscreenRenderer& frames, const std::vector<double>& seconds, std::optional<CropBox> crop) {
    std::vector<LabelledFrame> shots;
    for (Moment& moment : RenderMoments(frames, seconds, crop)) {
        shots.push_back({std::move(moment.frame), fmt::format("{:.2f} s", moment.seconds)});
    }
    return shots.empty() ? FrameImage{} : ComposeStrip(shots);
}

Animation RenderAnimation(OffscreenRenderer& frames, double from, double to, double perSecond) {
    constexpr double kMostFrames = 2000;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(perSecond) || from < 0.0 || to < from ||
        perSecond <= 0.0 || (to - from) * perSecond >= kMostFrames) {
        return {};
    }
    std::vector<double> seconds;
    // Counted, not summed, so no rounding error builds up over the frames.
    for (int index = 0; from + index / perSecond <= to + 1e-9; ++index) {
        seconds.push_back(from + index / perSecond);
    }
    Animation animation;
    animation.delayCentiseconds = static_cast<int>(std::lround(100.0 / perSecond));
    for (Moment& moment : RenderMoments(frames, seconds, std::nullopt)) {
        animation.frames.push_back(std::move(moment.frame));
    }
    return animation;
}

}  // namespace sandbox::frames
