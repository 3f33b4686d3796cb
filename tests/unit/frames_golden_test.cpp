// Scripted moments of a session rendered off screen and compared with the reference images in
// tests/golden/. VELTRACE_UPDATE_GOLDEN=1 writes the references anew; look at them before committing.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "sandbox/frames/host_frames.h"
#include "sandbox/frames/host_timeline.h"
#include "support/sandbox_session.h"

namespace {

using sandbox::frames::FrameImage;
using veltrace::test::Who;

constexpr int kChannelTolerance = 8;
constexpr double kOutlierShare = 0.002;  // edge pixels a different CPU may rasterise a shade apart

const std::filesystem::path kGoldenFolder = std::filesystem::path(VELTRACE_SOURCE_DIR) / "tests" / "golden";

FrameImage ReadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) return {};
    FrameImage image{width, height,
                     std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(width * height * 4))};
    stbi_image_free(pixels);
    return image;
}

// Fails the test (and keeps the rendered image beside the test binary) when the frame strays from
// its reference by more than the tolerance.
void ExpectMatchesGolden(const FrameImage& actual, const std::string& name) {
    const auto reference = kGoldenFolder / (name + ".png");
    if (const char* update = std::getenv("VELTRACE_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(sandbox::frames::WritePng(reference, actual));
        return;
    }
    const FrameImage expected = ReadPng(reference);
    const auto kept = std::filesystem::current_path() / (name + ".actual.png");
    ASSERT_GT(expected.width, 0) << "no reference " << reference << "; make it with VELTRACE_UPDATE_GOLDEN=1";
    ASSERT_EQ(actual.width, expected.width) << name;
    ASSERT_EQ(actual.height, expected.height) << name;
    std::size_t outliers = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(actual.rgba[i + c] - expected.rgba[i + c]) > kChannelTolerance) {
                ++outliers;
                break;
            }
        }
    }
    const auto allowed = static_cast<std::size_t>(kOutlierShare * static_cast<double>(actual.rgba.size() / 4));
    if (outliers > allowed) sandbox::frames::WritePng(kept, actual);
    EXPECT_LE(outliers, allowed) << name << ": rendered frame kept as " << kept;
}

class FramesGolden : public veltrace::test::SandboxFixture {
protected:
    veltrace::test::SessionOptions Options() const override {
        veltrace::test::SessionOptions options;
        options.resolution = "1280x720";
        options.loadPlugin = false;
        return options;
    }
    void SetUp() override {
        SandboxFixture::SetUp();
        // The overlay font from the data folder, so no system font choice reaches the pixels.
        std::filesystem::create_directories(sandbox().dataFolder() / "fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                   sandbox().dataFolder() / "fonts" / "UAV-OSD-Sans-Mono.ttf");
        sandbox().LoadPlugin();
        sandbox().Console("enableMMRStatDisplay 1");
        sandbox().SetRating(1000.0f);
        sandbox().JoinOnlineGame();
        sandbox().ReportRating();
        sandbox().Tick();
    }
    void Result(Who winner, float rating) {
        sandbox().Ticker(winner, "Win");
        sandbox().RatingReport(rating);
        sandbox().Tick();
    }
};

TEST_F(FramesGolden, WinPopUpsSlideInHoldFadeAndClear) {
    Result(Who::Mate, 1012.4f);
    sandbox::frames::HostFrames frames(host());
    ExpectMatchesGolden(sandbox::frames::RenderTimeline(frames, {0.3, 2.5, 4.7, 5.2}), "win-popups");
}

TEST_F(FramesGolden, LossAfterTwoWinsShowsTheLostStreakInRed) {
    // A drawn frame after each pop-up period clears its changes, as the game's frames would.
    Result(Who::Self, 1010.0f);
    sandbox().Wait(6.0);
    sandbox().Frame();
    Result(Who::Mate, 1021.0f);
    sandbox().Wait(6.0);
    sandbox().Frame();
    Result(Who::Opponent, 1009.0f);
    sandbox::frames::HostFrames frames(host());
    ExpectMatchesGolden(sandbox::frames::RenderTimeline(frames, {2.5}), "loss-popups");
}

}  // namespace
