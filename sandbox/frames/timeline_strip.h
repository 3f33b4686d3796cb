#pragma once

#include <string>
#include <vector>

#include "sandbox/frames/frame_image.h"

namespace sandbox::frames {

struct CropBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The part of the frame inside the box; the box is clipped to the frame.
FrameImage Crop(const FrameImage& frame, CropBox box);

// Around the overlay's rows and pop-ups, which sit about an anchor at 75 % across and 85 % down; not
// clipped to the frame.
CropBox OverlayCrop(int frameWidth, int frameHeight);

struct LabelledFrame {
    FrameImage image;
    std::string label;  // ASCII
};

// The frames side by side in order, each with its label under it, on one image. Frames of different
// heights are aligned at the top.
FrameImage ComposeStrip(const std::vector<LabelledFrame>& frames);

}  // namespace sandbox::frames
