#include "support/golden_image.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace veltrace::test {

namespace {

constexpr int kChannelTolerance = 8;
// Edge pixels a different CPU may rasterise a shade apart; capped, so a small overlay on a large frame
// cannot change unnoticed.
constexpr double kOutlierShare = 0.002;
constexpr std::size_t kMostOutliers = 256;

bool UpdateRequested() {
    const char* update = std::getenv("VELTRACE_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

bool PixelDiffers(const sandbox::frames::FrameImage& a, const sandbox::frames::FrameImage& b, std::size_t at) {
    for (std::size_t c = 0; c < 4; ++c) {
        if (std::abs(a.rgba[at + c] - b.rgba[at + c]) > kChannelTolerance) return true;
    }
    return false;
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
    std::size_t outliers = 0;
    for (std::size_t at = 0; at < actual.rgba.size(); at += 4) {
        if (PixelDiffers(actual, expected, at)) {
            ++outliers;
            difference.rgba[at] = 255;
            difference.rgba[at + 1] = 0;
            difference.rgba[at + 2] = 255;
        } else {
            for (std::size_t c = 0; c < 3; ++c) difference.rgba[at + c] = static_cast<unsigned char>(expected.rgba[at + c] / 3);
        }
        difference.rgba[at + 3] = 255;
    }
    const auto allowed = std::min(
        kMostOutliers, static_cast<std::size_t>(kOutlierShare * static_cast<double>(actual.rgba.size() / 4)));
    if (outliers > allowed) {
        const auto diff = std::filesystem::current_path() / (name + ".diff.png");
        sandbox::frames::WritePng(kept, actual);
        sandbox::frames::WritePng(diff, difference);
        ADD_FAILURE() << name << ": " << outliers << " pixels differ (at most " << allowed << " may); rendered image kept as "
                      << kept << ", differences as " << diff;
    }
}

}  // namespace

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
        ASSERT_TRUE(std::filesystem::copy_file(actualGif, reference, std::filesystem::copy_options::overwrite_existing, error))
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
