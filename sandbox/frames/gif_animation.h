#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sandbox/frames/frame_image.h"

namespace sandbox::frames {

// An animated picture: frames of one size shown one after another, each for the same time, looping.
struct Animation {
    std::vector<FrameImage> frames;
    int delayCentiseconds = 5;  // what GIF can say: hundredths of a second
};

// Writes an animated GIF (giflib): each frame with a 256-colour table of its own made by median cut,
// so the same frames give the same bytes. False, with the reason in *error when given, when it cannot.
bool WriteGif(const std::filesystem::path& file, const Animation& animation, std::string* error = nullptr);

// Reads a GIF written by WriteGif back into RGBA8 frames; no frames when it cannot.
Animation ReadGif(const std::filesystem::path& file);

}  // namespace sandbox::frames
