#pragma once

#include <filesystem>
#include <string>

#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/gif_animation.h"

namespace veltrace::test {

// Compares a rendered image with a committed reference, allowing only what a shade of rasterisation
// explains: a small difference at any pixel, a larger one at a few edge pixels. When they
// differ, the test fails and the actual image and a difference image (changed pixels in magenta over a
// dimmed reference) are kept in the current folder as NAME.actual.png and NAME.diff.png.
// VELTRACE_UPDATE_GOLDEN=1 writes the reference anew instead; look at it before committing.
void ExpectMatchesReference(const sandbox::frames::FrameImage& actual, const std::filesystem::path& reference);

// The same tolerance between two images made in one run (named `name` when they differ), such as the
// same frame drawn by two renderers.
void ExpectImagesAlike(const sandbox::frames::FrameImage& actual, const sandbox::frames::FrameImage& expected,
                       const std::string& name);

// The same for an animated GIF: as many frames, shown as long, each within the tolerance (a failing
// frame N is kept as NAME-N.actual.png and NAME-N.diff.png).
void ExpectAnimationMatchesReference(const std::filesystem::path& actualGif, const std::filesystem::path& reference);

}  // namespace veltrace::test
