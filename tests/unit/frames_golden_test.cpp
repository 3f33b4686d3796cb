// Scripted moments of a session rendered off screen and compared with the reference images in
// tests/golden/ (see support/golden_image.h for the tolerance and how to refresh them).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sandbox/frames/host_timeline.h"
#include "sandbox/frames/offscreen_renderer.h"
#include "support/golden_image.h"
#include "support/sandbox_fixture.h"

namespace {

using sandbox::frames::FrameImage;
using veltrace::test::Who;

const std::filesystem::path kGoldenFolder = std::filesystem::path(VELTRACE_SOURCE_DIR) / "tests" / "golden";

void ExpectMatchesGolden(const FrameImage& actual, const std::string& name) {
    veltrace::test::ExpectMatchesReference(actual, kGoldenFolder / (name + ".png"));
}

class FramesGolden : public veltrace::test::SandboxFixture {
protected:
    veltrace::test::SandboxOptions Options() const override {
        veltrace::test::SandboxOptions options;
        options.resolution = "1280x720";
        options.loadPlugin = false;
        return options;
    }
    void SetUp() override {
        SandboxFixture::SetUp();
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
    sandbox::frames::OffscreenRenderer frames(host());
    ExpectMatchesGolden(sandbox::frames::RenderTimeline(frames, {0.3, 2.5, 4.7, 5.2}), "win-popups");
}

TEST_F(FramesGolden, LossAfterTwoWinsShowsTheLostStreakInRedAndFadesIt) {
    // A drawn frame after each pop-up period clears its changes, as the game's frames would.
    Result(Who::Self, 1010.0f);
    sandbox().Wait(6.0);
    sandbox().Frame();
    Result(Who::Mate, 1021.0f);
    sandbox().Wait(6.0);
    sandbox().Frame();
    Result(Who::Opponent, 1009.0f);
    sandbox::frames::OffscreenRenderer frames(host());
    ExpectMatchesGolden(sandbox::frames::RenderTimeline(frames, {2.5, 4.6}), "loss-popups");
}

}  // namespace
