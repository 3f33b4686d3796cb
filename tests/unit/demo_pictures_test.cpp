// The README's pictures are the ones `make demo` writes: the evening scenario is played here as the
// demo plays it and its frames are compared with the committed copies in docs/images/.
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sandbox/play/command.h"
#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/gif_animation.h"
#include "support/file_text.h"
#include "support/golden_image.h"
#include "support/temporary_folder.h"

namespace {

const std::filesystem::path kSource(VELTRACE_SOURCE_DIR);

// Plays a scenario as `make demo` does, into the given output folder.
void PlayScenario(const std::string& name, const std::filesystem::path& out) {
    sandbox::app::PlayOptions options;
    options.script = kSource / "scenarios" / name;
    options.plugin = VELTRACE_PLUGIN_LIBRARY;
    options.outFolder = out;
    std::ostringstream log;
    std::ostringstream errors;
    ASSERT_EQ(sandbox::app::Play(options, log, errors), sandbox::app::kPlayed) << errors.str();
}

TEST(DemoPictures, EveningScenarioWritesTheReadmePicturesTheTimelineAndASummary) {
    const veltrace::test::TemporaryFolder outFolder("veltrace-demo-test");
    const auto& out = outFolder.path();
    ASSERT_NO_FATAL_FAILURE(PlayScenario("ranked-evening.vts", out));

    for (const char* picture : {"evening-5-won.png", "evening-timeline.png"}) {
        SCOPED_TRACE(picture);
        veltrace::test::ExpectMatchesReference(sandbox::frames::ReadPng(out / picture),
                                               kSource / "docs" / "images" / picture);
    }
    const std::string summary = veltrace::test::ReadFileText(out / "evening-summary.txt");
    EXPECT_NE(summary.find("games joined: 5\nwins: 3\nlosses: 1\nbest streak: 2\n"
                           "rating: 1000.0 at the start, 1005.4 at the end, net change +5.4\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("sandbox simulated: wins 3, losses 1, streak 1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"1w\" \"3\" \"1\" \"1005\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("pictures written: evening-0-start.png"), std::string::npos) << summary;
}

// The README's animation: the evening's lost match played again on its own, 5.5 s at 20 frames a second.
TEST(DemoPictures, LostMatchScenarioWritesTheReadmeAnimation) {
    const veltrace::test::TemporaryFolder outFolder("veltrace-demo-test");
    ASSERT_NO_FATAL_FAILURE(PlayScenario("evening-lost-match.vts", outFolder.path()));
    const auto written = outFolder.path() / "evening-popups.gif";
    const sandbox::frames::Animation animation = sandbox::frames::ReadGif(written);
    EXPECT_EQ(animation.frames.size(), 111u);
    EXPECT_EQ(animation.delayCentiseconds, 5);
    veltrace::test::ExpectAnimationMatchesReference(written, kSource / "docs" / "images" / "evening-popups.gif");
}

}  // namespace
