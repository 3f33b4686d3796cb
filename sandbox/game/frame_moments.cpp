/*
 * Steps the virtual clock through a list of moments for drawing frames, and builds such evenly
 * spaced lists.
 */
#include "sandbox/game/frame_moments.h"

#include <cmath>
#include <cstdint>

#include "sandbox/game/virtual_clock.h"

namespace sandbox::clock {

void AtMoments(const std::vector<double>& seconds, const std::function<void(double)>& frame) {
    if (!IsVirtual()) {
        return;
    }
    const std::int64_t start = Nanoseconds();
    double previous = 0.0;
    for (const double at : seconds) {
        // Repeated times are kept and only a step back is dropped: 0, 0.5, 0.2, 1 runs at 0, 0.5
        // and 1.
        if (!std::isfinite(at) || at < previous) {
            continue;
        }
        previous = at;
        SetNanoseconds(start + std::llround(at * static_cast<double>(kNanosecondsPerSecond)));
        frame(at);
    }
}

std::vector<double> AnimationMoments(double from, double to, double perSecond) {
    constexpr double kMostFrames = 2000;
    std::vector<double> seconds;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(perSecond) || from < 0.0 || to < from ||
        perSecond <= 0.0 || (to - from) * perSecond >= kMostFrames) {
        return seconds;
    }
    // Counted, not summed, so no rounding error builds up over the frames.
    for (int index = 0; from + index / perSecond <= to + 1e-9; ++index) {
        // Both ends count: 0 to 1 at 4 a second gives 0, 0.25, 0.5, 0.75 and 1, five frames.
        seconds.push_back(from + index / perSecond);
    }
    return seconds;
}

}  // namespace sandbox::clock
