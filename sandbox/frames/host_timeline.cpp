/*
 * Plays a list of moments through the renderer and gathers the cropped frames into a labelled
 * strip or an animation. Both public functions share RenderMoments, which pairs each frame with
 * its time, so a skipped frame cannot shift the labels.
 */
#include "sandbox/frames/host_timeline.h"

#include <cmath>

#include <fmt/format.h>

#include "sandbox/game/frame_moments.h"

namespace sandbox::frames {

namespace {

struct Moment {
    double seconds;
    FrameImage frame;
};

// The host's frame at each time from the start, cropped; frames the host skipped are left out.
std::vector<Moment> RenderMoments(OffscreenRenderer& frames, const std::vector<double>& seconds,
                                  std::optional<CropBox> crop) {
    std::vector<Moment> moments;
    clock::AtMoments(seconds, [&](double at) {
        const FrameImage frame = frames.RenderFrame();
        if (frame.width != 0) {
            moments.push_back({at, Crop(frame, crop.value_or(OverlayCrop(frame.width, frame.height)))});
        }
    });
    return moments;
}

}  // namespace

FrameImage RenderTimeline(OffscreenRenderer& frames, const std::vector<double>& seconds, std::optional<CropBox> crop) {
    std::vector<LabelledFrame> shots;
    for (Moment& moment : RenderMoments(frames, seconds, crop)) {
        // The loop keeps the returned vector alive, so its frames can be moved out instead of
        // copied.
        shots.push_back({std::move(moment.frame), fmt::format("{:.2f} s", moment.seconds)});
    }
    return shots.empty() ? FrameImage{} : ComposeStrip(shots);
}

Animation RenderAnimation(OffscreenRenderer& frames, double from, double to, double perSecond) {
    const std::vector<double> seconds = clock::AnimationMoments(from, to, perSecond);
    // Leaving here also keeps the division below from running when there are no moments.
    if (seconds.empty()) {
        return {};
    }
    Animation animation;
    // Whole hundredths only: 30 frames a second gives 3.33, stored as 3.
    animation.delayCentiseconds = static_cast<int>(std::lround(100.0 / perSecond));
    for (Moment& moment : RenderMoments(frames, seconds, std::nullopt)) {
        animation.frames.push_back(std::move(moment.frame));
    }
    return animation;
}

}  // namespace sandbox::frames
