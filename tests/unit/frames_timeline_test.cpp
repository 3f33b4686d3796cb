/*
 * Checks how moments of a session become one picture or an animation. Synthetic images whose
 * pixels are known in advance test cropping, strip layout and the GIF round trip without a host.
 * The FramesTimeline tests drive a real sandbox, whose clock moves forward as RenderTimeline and
 * RenderAnimation step to the requested times. Those times count from the moment of the call, so
 * the tests read the clock before and after and compare the difference in nanoseconds.
 */
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "sandbox/frames/gif_animation.h"
#include "sandbox/frames/host_timeline.h"
#include "sandbox/frames/offscreen_renderer.h"
#include "sandbox/frames/timeline_strip.h"
#include "support/file_text.h"
#include "support/sandbox_fixture.h"
#include "support/temporary_folder.h"

namespace {

using sandbox::frames::ComposeStrip;
using sandbox::frames::Crop;
using sandbox::frames::CropBox;
using sandbox::frames::FrameImage;

// Each pixel's red is its x and green its y, so a crop shows where it came from.
FrameImage Gradient(int width, int height) {
    // Coordinates are stored in single bytes, so they are unique only up to 256 pixels a side; the
    // images made here are at most 30 wide.
    FrameImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<unsigned char>(x), static_cast<unsigned char>(y), 0, 255});
        }
    }
    return image;
}

FrameImage Solid(int width, int height, std::uint32_t colour) {
    FrameImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        for (int c = 0; c < 4; ++c) {
            // The lowest byte comes first, giving R, G, B, A in memory: 0xFF0000FF becomes 255, 0,
            // 0, 255, an opaque red.
            image.rgba.push_back(static_cast<unsigned char>(colour >> (8 * c)));
        }
    }
    return image;
}

// Right and bottom are exclusive, so neighbouring regions can share an edge without counting a
// pixel twice. The matcher is a plain function pointer, so a lambda passed here must not capture
// anything.
int CountPixels(const FrameImage& image, int left, int top, int right, int bottom, bool (*match)(std::uint32_t)) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            count += match(image.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST(FramesTimelineStrip, CropIsClippedToTheFrame) {
    const FrameImage frame = Gradient(20, 10);
    struct Case {
        CropBox box;
        int width = 0, height = 0, firstX = 0, firstY = 0;
    };
    // On the 20x10 frame, a 10x10 box at (15, 8) keeps 5x2 pixels. A box starting at (-4, -2)
    // loses the part before the origin, so 6x5 shrinks to 2x3. A box beyond the right edge or with
    // negative width ends at width 0, while its height is still clipped on its own.
    const Case cases[] = {
        {{2, 3, 5, 4}, 5, 4, 2, 3},  {{15, 8, 10, 10}, 5, 2, 15, 8}, {{-4, -2, 6, 5}, 2, 3, 0, 0},
        {{30, 3, 5, 5}, 0, 5, 0, 0}, {{2, 3, -5, 4}, 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.x << "," << c.box.y << " " << c.box.width << "x" << c.box.height);
        const FrameImage cut = Crop(frame, c.box);
        EXPECT_EQ(cut.width, c.width);
        EXPECT_EQ(cut.height, c.height);
        ASSERT_EQ(cut.rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
        if (c.width > 0) {
            // The low two bytes are red and green, that is x and y of the source pixel: a crop
            // from (15, 8) must start with 0x080F.
            EXPECT_EQ(cut.At(0, 0) & 0xFFFFu, static_cast<std::uint32_t>(c.firstX | c.firstY << 8));
        }
    }
}

TEST(FramesTimelineStrip, FramesStandSideBySideWithTheirLabelsUnderneath) {
    const FrameImage red = Solid(30, 20, 0xFF0000FFu);
    const FrameImage blue = Solid(40, 12, 0xFFFF0000u);
    // The third image claims 3x3 but holds no pixels, so it must be left out; the expected width
    // of 94 has no room for it.
    const FrameImage strip = ComposeStrip({{red, "0.50 s"}, {blue, "4.80 s"}, {FrameImage{3, 3, {}}, "broken"}});

    ASSERT_EQ(strip.width, 8 + 30 + 8 + 40 + 8);
    EXPECT_EQ(strip.At(8, 8), 0xFF0000FFu);
    EXPECT_EQ(strip.At(8 + 29, 8 + 19), 0xFF0000FFu);
    EXPECT_EQ(strip.At(8 + 30 + 8, 8), 0xFFFF0000u);
    EXPECT_NE(strip.At(8 + 30 + 8, 8 + 12), 0xFFFF0000u);  // shorter frames are top-aligned

    // Needs both red and blue to be high, so neither the red nor the blue frame can be mistaken
    // for label text.
    const auto light = [](std::uint32_t p) { return (p & 0xFFu) > 0xC0u && ((p >> 16) & 0xFFu) > 0xC0u; };
    // Labels start below the tallest frame, not below their own: 8 margin + 20 + 8 gap = 36, for
    // the 12-pixel-high blue frame too.
    const int labelTop = 8 + 20 + 8;
    EXPECT_GT(CountPixels(strip, 8, labelTop, 8 + 30, strip.height, light), 20);
    EXPECT_GT(CountPixels(strip, 8 + 30 + 8, labelTop, 8 + 30 + 8 + 40, strip.height, light), 20);
}

class FramesTimeline : public veltrace::test::SandboxFixture {
protected:
    veltrace::test::SandboxOptions Options() const override {
        veltrace::test::SandboxOptions options;
        options.resolution = "800x450";
        return options;
    }
};

TEST_F(FramesTimeline, PopUpsShowInTheStripWhileTheyLastAndAreGoneAfterward) {
    sandbox().Console("enableMMRStatDisplay 1");
    sandbox().SetRating(1000.0f);
    sandbox().JoinOnlineGame();
    sandbox().ReportRating();
    sandbox().Tick();
    sandbox().Ticker(veltrace::test::Who::Mate, "Win");
    sandbox().RatingReport(1012.0f);
    sandbox().Tick();

    sandbox::frames::OffscreenRenderer frames(host());
    const std::int64_t before = veltrace::test::InProcessSandbox::Now();
    // 1.5 comes after 2.5 and is left out: the clock does not run backwards.
    const FrameImage strip = sandbox::frames::RenderTimeline(frames, {2.5, 1.5, 5.5});
    // The clock stops at the last time shown, 5.5 s after the call; the skipped 1.5 adds nothing.
    EXPECT_EQ(veltrace::test::InProcessSandbox::Now() - before, 5'500'000'000);

    const sandbox::frames::CropBox box = sandbox::frames::OverlayCrop(800, 450);  // inside an 800x450 frame
    // Two crops and three 8-pixel gaps: a third frame for 1.5 would make the strip wider.
    ASSERT_EQ(strip.width, 8 + box.width + 8 + box.width + 8);
    const auto green = [](std::uint32_t p) {
        return ((p >> 8) & 0xFFu) > 0xC0u && (p & 0xFFu) < 0x60u && ((p >> 16) & 0xFFu) < 0x60u;
    };
    const int firstLeft = 8;
    const int secondLeft = 8 + box.width + 8;
    // Green pop-up text is expected at 2.5 s and must be gone at 5.5 s. The rows stop at the
    // crop's height to keep the labels out of the count.
    EXPECT_GT(CountPixels(strip, firstLeft, 8, firstLeft + box.width, 8 + box.height, green), 10);
    EXPECT_EQ(CountPixels(strip, secondLeft, 8, secondLeft + box.width, 8 + box.height, green), 0);
}

TEST_F(FramesTimeline, NothingToShowGivesAnEmptyImage) {
    sandbox::frames::OffscreenRenderer frames(host());
    EXPECT_EQ(sandbox::frames::RenderTimeline(frames, {}).width, 0);
    EXPECT_EQ(sandbox::frames::RenderTimeline(frames, {-1.0}).width, 0);
    // In turn: an end before the start, a rate of zero, a negative start, and an hour at 50 frames
    // a second, which would be about 180,000 frames.
    for (const auto& [from, to, rate] : {std::tuple{1.0, 0.5, 20.0}, std::tuple{0.0, 1.0, 0.0},
                                         std::tuple{-1.0, 1.0, 20.0}, std::tuple{0.0, 3600.0, 50.0}}) {
        EXPECT_TRUE(sandbox::frames::RenderAnimation(frames, from, to, rate).frames.empty())
            << from << " " << to << " " << rate;
    }
}

// Frames counted from the start, not summed, so the last lands on the end; the clock stays there.
TEST_F(FramesTimeline, AnimationTakesEvenlySpacedCroppedFramesUpToTheEnd) {
    sandbox::frames::OffscreenRenderer frames(host());
    const std::int64_t before = veltrace::test::InProcessSandbox::Now();
    const sandbox::frames::Animation animation = sandbox::frames::RenderAnimation(frames, 0.5, 1.2, 10.0);
    // Both ends are included: 0.7 s at 10 frames a second is 7 steps and therefore 8 frames. Each
    // lasts 100 / 10 = 10 centiseconds.
    ASSERT_EQ(animation.frames.size(), 8u);  // 0.5, 0.6, ... 1.2
    EXPECT_EQ(animation.delayCentiseconds, 10);
    EXPECT_EQ(veltrace::test::InProcessSandbox::Now() - before, 1'200'000'000);
    const sandbox::frames::CropBox box = sandbox::frames::OverlayCrop(800, 450);
    EXPECT_EQ(animation.frames[0].width, box.width);
    EXPECT_EQ(animation.frames[0].height, 450 - box.y) << "clipped to the frame";
}

// Frames of few colours come back exactly, others within giflib's five bits a channel; the same frames
// give the same bytes; what GIF cannot hold is refused.
TEST(FramesGif, WritesLoopingFramesThatReadBackAndRefusesWhatItCannotHold) {
    const veltrace::test::TemporaryFolder folder("veltrace-gif");
    sandbox::frames::Animation animation;
    sandbox::frames::FrameImage tiles = Gradient(30, 20);  // 16 x 16 colours at most
    for (std::size_t at = 0; at < tiles.rgba.size(); at += 4) {
        // Folds each channel to 16 levels spread over the full range: 20 becomes 4 * 17 = 68, and
        // 15 becomes 255. With two such channels there are at most 256 colours, which is what one
        // GIF palette holds.
        tiles.rgba[at] = static_cast<unsigned char>(tiles.rgba[at] % 16 * 17);
        tiles.rgba[at + 1] = static_cast<unsigned char>(tiles.rgba[at + 1] % 16 * 17);
    }
    animation.frames = {Solid(30, 20, 0xFF2040E0u), tiles, Solid(30, 20, 0xFF00FF00u)};
    animation.delayCentiseconds = 4;
    std::string error;
    ASSERT_TRUE(sandbox::frames::WriteGif(folder.path() / "a.gif", animation, &error)) << error;
    const sandbox::frames::Animation read = sandbox::frames::ReadGif(folder.path() / "a.gif");
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(read.delayCentiseconds, 4);
    EXPECT_EQ(read.frames[0].rgba, animation.frames[0].rgba);
    EXPECT_EQ(read.frames[2].rgba, animation.frames[2].rgba);
    EXPECT_EQ(read.frames[1].rgba, animation.frames[1].rgba);
    sandbox::frames::FrameImage many = Gradient(30, 20);
    for (std::size_t at = 0; at < many.rgba.size(); at += 4) {
        // Red and green already differ for each of the 600 pixels, so this image exceeds 256
        // colours and has to be reduced. Blue varies as well, wrapping at 256.
        many.rgba[at + 2] = static_cast<unsigned char>(at * 7);
    }
    ASSERT_TRUE(sandbox::frames::WriteGif(folder.path() / "many.gif", {{many}, 5}));
    // at(0) throws if nothing was read, where indexing an empty vector would be undefined.
    const sandbox::frames::FrameImage near = sandbox::frames::ReadGif(folder.path() / "many.gif").frames.at(0);
    ASSERT_EQ(near.rgba.size(), many.rgba.size());
    double difference = 0.0;
    for (std::size_t at = 0; at < many.rgba.size(); ++at) {
        // The bytes are promoted to int before subtracting, so the difference can be negative. The
        // limit below applies to the mean over all channel bytes, alpha included, so single pixels
        // may be further off.
        difference += std::abs(near.rgba[at] - many.rgba[at]);
    }
    EXPECT_LT(difference / static_cast<double>(many.rgba.size()), 4.0);
    const std::string bytes = veltrace::test::ReadFileText(folder.path() / "a.gif");
    // This is the name of the GIF application extension that carries the loop count.
    EXPECT_NE(bytes.find("NETSCAPE2.0"), std::string::npos) << "loops";
    ASSERT_TRUE(sandbox::frames::WriteGif(folder.path() / "b.gif", animation));
    EXPECT_EQ(veltrace::test::ReadFileText(folder.path() / "b.gif"), bytes);

    struct Case {
        const char* name;
        sandbox::frames::Animation animation;
        std::filesystem::path file;
        const char* said;
    };
    // A folder with the target's name makes opening the file fail, which exercises the error from
    // the system and not a check of the animation.
    std::filesystem::create_directory(folder.path() / "taken.gif");
    const Case cases[] = {
        {"no frames", {{}, 5}, folder.path() / "c.gif", "no frames"},
        {"sizes differ",
         {{Solid(2, 2, 0xFF000000u), Solid(3, 2, 0xFF000000u)}, 5},
         folder.path() / "c.gif",
         "different sizes"},
        {"no delay", {{Solid(2, 2, 0xFF000000u)}, 0}, folder.path() / "c.gif", "a frame time GIF cannot hold"},
        {"a folder in the way", {{Solid(2, 2, 0xFF000000u)}, 5}, folder.path() / "taken.gif", "Is a directory"},
    };
    // A refusal needs both parts: the false result and a reason that names the actual problem, so
    // failing for another cause does not pass.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(sandbox::frames::WriteGif(c.file, c.animation, &why)) << c.name;
        EXPECT_NE(why.find(c.said), std::string::npos) << c.name << ": " << why;
    }
}

}  // namespace
