/*
 * Cuts boxes out of frames and lays frames side by side over a row of labels, all by copying RGBA
 * bytes on the CPU. ComposeStrip measures first, then allocates the strip once, fills the
 * background and places each frame with its label. Fill clips to the image while Paste does not,
 * so the measuring pass must leave room for every pasted frame.
 */
#include "sandbox/frames/timeline_strip.h"

#include <algorithm>
#include <cstring>

#include <stb_easy_font.h>

namespace sandbox::frames {
namespace {

constexpr int kGap = 8;
constexpr int kLabelScale = 2;
constexpr int kLabelBand = 16 * kLabelScale;
constexpr unsigned char kBackground[4] = {0x26, 0x28, 0x2C, 0xFF};
constexpr unsigned char kLabelColour[4] = {0xF0, 0xF0, 0xF0, 0xFF};

// Right and bottom are exclusive. Clipping lets a label wider than its frame run past the strip's
// edge without writing outside the buffer.
void Fill(FrameImage& image, int left, int top, int right, int bottom, const unsigned char colour[4]) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width);
    bottom = std::min(bottom, image.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            std::memcpy(&image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                     static_cast<std::size_t>(x)) *
                                    4],
                        colour, 4);
        }
    }
}

// Does no clipping: the source must fit wholly inside the target at this position.
void Paste(FrameImage& target, const FrameImage& source, int left, int top) {
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(&target.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(target.width) +
                                  static_cast<std::size_t>(left)) *
                                 4],
                    &source.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) * 4],
                    static_cast<std::size_t>(source.width) * 4);
    }
}

// stb_easy_font builds each glyph from axis-aligned quads; filling their boxes draws the text.
void DrawLabel(FrameImage& image, const std::string& text, int centreX, int top) {
    // Matches the 16-byte vertex stb_easy_font writes: three floats, then four colour bytes.
    struct Vertex {
        float x, y, z;
        unsigned char colour[4];
    };
    std::vector<char> chars(text.begin(), text.end());
    // stb_easy_font takes a mutable, null-terminated string.
    chars.push_back('\0');
    // Room grows with the text: six characters give 6 * 270 / 16 = 101, doubled to 202, plus 64,
    // so 266 vertices.
    std::vector<Vertex> vertices(text.size() * 270 / sizeof(Vertex) * 2 + 64);
    const int width = stb_easy_font_width(chars.data()) * kLabelScale;
    const int quads = stb_easy_font_print(0.0f, 0.0f, chars.data(), nullptr, vertices.data(),
                                          static_cast<int>(vertices.size() * sizeof(Vertex)));
    const int left = centreX - width / 2;
    for (int q = 0; q < quads; ++q) {
        // Each quad has four vertices in order round its box, so the first and third are opposite
        // corners: top left and bottom right.
        const Vertex& a = vertices[static_cast<std::size_t>(q) * 4];
        const Vertex& c = vertices[static_cast<std::size_t>(q) * 4 + 2];
        Fill(image, left + static_cast<int>(a.x) * kLabelScale, top + static_cast<int>(a.y) * kLabelScale,
             left + static_cast<int>(c.x) * kLabelScale, top + static_cast<int>(c.y) * kLabelScale, kLabelColour);
    }
}

}  // namespace

FrameImage Crop(const FrameImage& frame, CropBox box) {
    // Each far edge is clamped no lower than its near edge, so the size cannot be negative. With x
    // -10 and width 50 on a frame 100 wide, left is 0 and right is 40, leaving 40 columns. A box
    // wholly outside gives an empty image.
    const int left = std::clamp(box.x, 0, frame.width);
    const int top = std::clamp(box.y, 0, frame.height);
    const int right = std::clamp(box.x + std::max(box.width, 0), left, frame.width);
    const int bottom = std::clamp(box.y + std::max(box.height, 0), top, frame.height);
    FrameImage out{right - left, bottom - top, {}};
    if (out.width == 0 || out.height == 0) {
        return out;  // nothing to copy, and an empty row has no address to copy into
    }
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4],
                    &frame.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(frame.width) +
                                 static_cast<std::size_t>(left)) *
                                4],
                    static_cast<std::size_t>(out.width) * 4);
    }
    return out;
}

CropBox OverlayCrop(int frameWidth, int frameHeight) {
    // The rows keep their pixel size at any resolution: values and pop-ups left of the anchor, icons right.
    const int anchorX = frameWidth * 3 / 4;
    // At 1280x720 the anchor is (960, 612), so the box spans 740 to 1030 across and 532 to 692
    // down.
    const int anchorY = frameHeight * 85 / 100;
    return {anchorX - 220, anchorY - 80, 290, 160};
}

FrameImage ComposeStrip(const std::vector<LabelledFrame>& frames) {
    int width = kGap;
    int tallest = 0;
    std::vector<const LabelledFrame*> usable;
    for (const LabelledFrame& frame : frames) {
        // A buffer that disagrees with its stated size would make Paste read out of range, so such
        // a frame is left out along with its label.
        if (frame.image.rgba.size() !=
            static_cast<std::size_t>(frame.image.width) * static_cast<std::size_t>(frame.image.height) * 4) {
            continue;
        }
        usable.push_back(&frame);
        width += frame.image.width + kGap;
        tallest = std::max(tallest, frame.image.height);
    }
    // Two frames of 290x160 give a width of 8 + 298 + 298 = 604 and a height of 8 + 160 + 8 + 32 +
    // 8 = 216.
    FrameImage strip{width, kGap + tallest + kGap + kLabelBand + kGap, {}};
    strip.rgba.resize(static_cast<std::size_t>(strip.width) * static_cast<std::size_t>(strip.height) * 4);
    Fill(strip, 0, 0, strip.width, strip.height, kBackground);
    int left = kGap;
    for (const LabelledFrame* frame : usable) {
        Paste(strip, frame->image, left, kGap);
        // Placed under the tallest frame, so all labels share one line even when frame heights
        // differ.
        DrawLabel(strip, frame->label, left + frame->image.width / 2, kGap + tallest + kGap);
        left += frame->image.width + kGap;
    }
    return strip;
}

}  // namespace sandbox::frames
