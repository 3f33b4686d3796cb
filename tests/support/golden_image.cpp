#include "support/golden_image.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace veltrace::test {

namespace {

// What a shade of rasterisation explains, on another CPU or driver: any pixel a little off, and a few
// edge pixels of a glyph or an icon more, but neither as far nor as many as a pop-up that vanished,
// faded differently or changed colour would make (one faded "+1" alone moves some dozens of pixels).
constexpr int kChannelTolerance = 8;
constexpr int kEdgeTolerance = 64;
constexpr std::size_t kMostEdgePixels = 16;

bool UpdateRequested() {
    const char* update = std::getenv("VELTRACE_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// The largest difference of one channel at the pixel that starts at byte `at`.
int PixelDifference(const sandbox::frames::FrameImage& a, const sandbox::frames::FrameImage& b, std::size_t at) {
    int largest = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        largest = std::max(largest, std::abs(a.rgba[at + c] - b.rgba[at + c]));
    }
    return largest;
}

// Compares two images of a reference called `name`; a failure keeps the actual image and the
// difference in the current folder.
void ExpectSameImage(const sandbox::frames::FrameImage& actual, const sandbox::frames::FrameImage& expected,
                     const std::string& name) {
    const auto kept = std::filesystem::current_path() / (name + ".actual.png");
    if (actual.width != expected.width || actual.height != expected.height) {
        sandbox::frames::WritePng(kept, actual);
        FAIL() << name << ": " << actual.width << "x" << actual.height << " against a reference of " << expected.width
               << "x" << expected.height << "; rendered image kept as " << kept;
    }
    sandbox::frames::FrameImage difference = expected;
    std::size_t edgePixels = 0;
    int largest = 0;
    for (std::size_t at = 0; at < actual.rgba.size(); at += 4) {
        const int pixelDifference = PixelDifference(actual, expected, at);
        largest = std::max(largest, pixelDifference);
        if (pixelDifference > kChannelTolerance) {
            ++edgePixels;
            difference.rgba[at] = 255;
            difference.rgba[at + 1] = 0;
            difference.rgba[at + 2] = 255;
        } else {
            for (std::size_t c = 0; c < 3; ++c) {
                difference.rgba[at + c] = static_cast<unsigned char>(expected.rgba[at + c] / 3);
            }
        }
        difference.rgba[at + 3] = 255;
    }
    if (edgePixels > kMostEdgePixels || largest > kEdgeTolerance) {
        const auto diff = std::filesystem::current_path() / (name + ".diff.png");
        sandbox::frames::WritePng(kept, actual);
        sandbox::frames::WritePng(diff, difference);
        ADD_FAILURE() << name << ": " << edgePixels << " pixels differ by more than " << kChannelTolerance
                      << " (at most " << kMostEdgePixels << " may), the most by " << largest << " (at most "
                      << kEdgeTolerance << " may); rendered image kept as " << kept << ", differences as " << diff;
    }
}

}  // namespace

void ExpectImagesAlike(const sandbox::frames::FrameImage& actual, const sandbox::frames::FrameImage& expected,
                       const std::string& name) {
    ExpectSameImage(actual, expected, name);
}

void ExpectMatchesReference(const sandbox::frames::FrameImage& actual, const std::filesystem::path& reference) {
    if (UpdateRequested()) {
        std::string error;
        ASSERT_TRUE(sandbox::frames::WritePng(reference, actual, &error)) << error;
        return;
    }
    const sandbox::frames::FrameImage expected = sandbox::frames::ReadPng(reference);
    ASSERT_GT(expected.width, 0) << "no reference " << reference << "; make it with VELTRACE_UPDATE_GOLDEN=1";
    ExpectSameImage(actual, expected, reference.stem().string());
}

void ExpectAnimationMatchesReference(const std::filesystem::path& actualGif, const std::filesystem::path& reference) {
    if (UpdateRequested()) {
        std::error_code error;
        ASSERT_TRUE(
            std::filesystem::copy_file(actualGif, reference, std::filesystem::copy_options::overwrite_existing, error))
            << error.message();
        return;
    }
    const sandbox::frames::Animation actual = sandbox::frames::ReadGif(actualGif);
    const sandbox::frames::Animation expected = sandbox::frames::ReadGif(reference);
    ASSERT_FALSE(expected.frames.empty()) << "no reference " << reference << "; make it with VELTRACE_UPDATE_GOLDEN=1";
    ASSERT_EQ(actual.frames.size(), expected.frames.size()) << actualGif;
    EXPECT_EQ(actual.delayCentiseconds, expected.delayCentiseconds);
    for (std::size_t frame = 0; frame < actual.frames.size(); ++frame) {
        ExpectSameImage(actual.frames[frame], expected.frames[frame],
                        reference.stem().string() + "-" + std::to_string(frame));
    }
}

}  // namespace veltrace::test
