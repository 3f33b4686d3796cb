#pragma once

#include <functional>
#include <vector>

namespace sandbox::clock {

// Runs `frame` at each time (seconds from now on the virtual clock), setting the clock to it first;
// times that are not finite or would run the clock backwards are left out. The clock is left at the
// last time. Nothing runs when virtual time is off.
void AtMoments(const std::vector<double>& seconds, const std::function<void(double)>& frame);

// The times of an animation from `from` to `to` seconds from now at `perSecond` frames a second (the
// last one at `to` or just before); none when the times or rate are not usable or would make more than
// 2000 frames.
std::vector<double> AnimationMoments(double from, double to, double perSecond);

}  // namespace sandbox::clock
