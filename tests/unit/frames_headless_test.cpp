/*
 * Draws small ImGui frames without a window and checks the pixels that come back, then sends such
 * frames through PNG files. The fixture joins a private GUI context, a renderer and a frame
 * boundary that fills the renderer's uploader from the image and font stores. Tests pass a drawing
 * callback to Frame and inspect the FrameImage it returns. Teardown order matters, because
 * textures, renderer and context depend on one another.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fstream>
#include <imgui.h>

#include "host/wrappers/image_wrapper.h"
#include "sandbox/frames/frame_image.h"
#include "sandbox/frames/offscreen_renderer.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/gui/font_registry.h"
#include "sandbox/gui/frame_boundary.h"
#include "sandbox/gui/image_store.h"
#include "unit/images_test_files.h"

namespace {

using sandbox::frames::FrameImage;
using sandbox::frames::OffscreenRenderer;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255);
constexpr ImU32 kGreen = IM_COL32(0, 255, 0, 255);

// A GUI context of its own and a headless renderer for it, wired like the host's frame loop.
class FramesHeadless : public ::testing::Test {
protected:
    // CreateContext keeps whatever was current, which an earlier session may have left dangling.
    FramesHeadless() : gui_(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(gui_);
        // The display is as large as the render target, so draw coordinates are pixel coordinates.
        ImGui::GetIO().DisplaySize = ImVec2(kWidth, kHeight);
        // Without a file name ImGui neither loads nor saves window settings, so runs cannot
        // influence each other through imgui.ini.
        ImGui::GetIO().IniFilename = nullptr;
        renderer_ = std::make_unique<OffscreenRenderer>(gui_, kWidth, kHeight);
        boundary_ = std::make_unique<sandbox::FrameBoundary>(images_, fonts_, renderer_->Uploader());
        sandbox::ImageStore::SetCurrent(&images_);
    }
    ~FramesHeadless() override {
        sandbox::ImageStore::SetCurrent(nullptr);
        // Shutdown releases textures through the renderer's uploader, so the renderer must be
        // current and still alive. The context goes last, since the font atlas is reached through
        // its IO.
        renderer_->MakeCurrent();
        boundary_->Shutdown(*ImGui::GetIO().Fonts);
        renderer_.reset();
        ImGui::DestroyContext(gui_);
        ImGui::SetCurrentContext(nullptr);
    }

    // One frame: boundary, whatever draw adds to the background list, render, read back.
    template <typename Draw>
    FrameImage Frame(Draw draw) {
        renderer_->MakeCurrent();
        // This comes before NewFrame because ImGui needs a built font atlas when the frame starts.
        boundary_->Run(*ImGui::GetIO().Fonts);
        ImGui::NewFrame();
        draw(*ImGui::GetBackgroundDrawList());
        ImGui::Render();
        renderer_->Render(ImGui::GetDrawData());
        return renderer_->Read();
    }

    // Declaration order counts: fonts_ reads folder_'s path when constructed, and the callback in
    // images_ writes to console_, which must therefore be destroyed later.
    ScratchFolder folder_;
    std::vector<std::string> console_;
    sandbox::ImageStore images_{[this](const std::string& line) { console_.push_back(line); }};
    sandbox::FontRegistry fonts_{folder_.Path(), nullptr};
    ImGuiContext* gui_ = nullptr;
    std::unique_ptr<OffscreenRenderer> renderer_;
    std::unique_ptr<sandbox::FrameBoundary> boundary_;
};

TEST_F(FramesHeadless, RectangleAndUploadedImageLandOnTheirPixelsOverTheBackdrop) {
    ImageWrapper icon(folder_.WritePng("icon.png", 4, 4, kGreen), false, true);
    const FrameImage frame = Frame([&](ImDrawList& list) {
        // The far edges are exclusive: 10 to 30 by 10 to 20 ends at pixel (29, 19), so (30, 20) is
        // backdrop again.
        list.AddRectFilled(ImVec2(10, 10), ImVec2(30, 20), kRed);
        // The icon is uploaded at this frame's boundary, before drawing starts.
        ASSERT_TRUE(icon.IsLoadedForImGui());
        list.AddImage(icon.GetImGuiTex(), ImVec2(40, 30), ImVec2(56, 46));
    });

    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_EQ(frame.At(10, 10), kRed);  // top-left pixel: rows are not flipped
    EXPECT_EQ(frame.At(29, 19), kRed);
    EXPECT_EQ(frame.At(48, 38), kGreen);
    // Outside both: the dark, opaque backdrop.
    const std::uint32_t backdrop = frame.At(2, 2);
    EXPECT_EQ(backdrop >> 24, 0xFFu);
    EXPECT_LT(backdrop & 0xFFu, 0x40u);
    EXPECT_EQ(frame.At(30, 20), backdrop);
}

TEST_F(FramesHeadless, SameDrawDataGivesTheSamePixels) {
    const auto draw = [](ImDrawList& list) {
        list.AddCircleFilled(ImVec2(32, 24), 13.5f, IM_COL32(200, 120, 40, 180), 40);
        list.AddText(ImVec2(3, 3), IM_COL32_WHITE, "+12");
    };
    const FrameImage first = Frame(draw);
    // The circle is translucent, so if the first frame's pixels survived into this one it would
    // blend over itself and the bytes would differ.
    const FrameImage second = Frame(draw);
    EXPECT_EQ(first.rgba, second.rgba);
}

TEST_F(FramesHeadless, PngIsWrittenAndReadsBackPixelForPixel) {
    const FrameImage frame = Frame([](ImDrawList& list) { list.AddRectFilled(ImVec2(0, 0), ImVec2(8, 8), kRed); });
    const auto file = folder_.Path() / "frame.png";
    std::string error;
    ASSERT_TRUE(sandbox::frames::WritePng(file, frame, &error)) << error;

    const FrameImage read = sandbox::frames::ReadPng(file);
    EXPECT_EQ(read.width, kWidth);
    EXPECT_EQ(read.height, kHeight);
    EXPECT_EQ(read.rgba, frame.rgba);
    // A missing file is reported as an image of width 0, not as an exception.
    EXPECT_EQ(sandbox::frames::ReadPng(folder_.Path() / "missing.png").width, 0);
}

TEST_F(FramesHeadless, PngToAnUnwritablePlaceFailsWithAReason) {
    const FrameImage frame = Frame([](ImDrawList&) {});
    std::string error;
    // The temporary stream closes at the end of this statement, leaving a regular file where the
    // next path needs a folder.
    std::ofstream(folder_.Path() / "plain-file") << "x";
    EXPECT_FALSE(sandbox::frames::WritePng(folder_.Path() / "plain-file" / "folder.png", frame, &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_FALSE(sandbox::frames::WritePng(folder_.Path() / "blank.png", FrameImage{}, &error));
}

TEST(FramesOffscreen, UnusableSizesAreRefused) {
    // A real context, so the size is the only reason to refuse.
    const sandbox::GuiContextScope restored(ImGui::GetCurrentContext());
    ImGuiContext* gui = ImGui::CreateContext();
    // One case each for a zero width, a negative height and a width too large to render.
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
        EXPECT_THROW(OffscreenRenderer(gui, w, h), std::runtime_error) << w << "x" << h;
    }
    ImGui::DestroyContext(gui);
}

}  // namespace
