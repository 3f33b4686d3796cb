/*
 * Renders the sandbox host with the plug-in off screen and checks colours at chosen pixels. Some
 * tests sample fixed positions; the icon test instead finds the icon's rectangle in the host's
 * ImGui draw data and samples its centre. That draw data belongs to the frame rendered last, so a
 * frame has to be rendered before it is read. The last test checks what happens to the icon
 * textures once the renderer is destroyed.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <imgui.h>

#include "sandbox/frames/offscreen_renderer.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/gui/host_gui_assets.h"
#include "support/sandbox_fixture.h"

namespace {

using sandbox::frames::FrameImage;
using sandbox::frames::OffscreenRenderer;

// Signed channels, so that sums, offsets and differences in the checks cannot wrap around.
struct Rgb {
    int r;
    int g;
    int b;
};

// Red is the lowest byte: 0xFF7AE2FF unpacks to r 0xFF, g 0xE2, b 0x7A. Fractional coordinates are
// truncated to the pixel that holds them.
Rgb ColourAt(const FrameImage& frame, float x, float y) {
    const std::uint32_t packed = frame.At(static_cast<int>(x), static_cast<int>(y));
    return {static_cast<int>(packed & 0xFFu), static_cast<int>((packed >> 8) & 0xFFu),
            static_cast<int>((packed >> 16) & 0xFFu)};
}

// The screen rectangle of the first draw command that samples the texture.
std::optional<ImVec4> RectDrawnWith(ImDrawData* data, ImTextureID texture) {
    for (int l = 0; data != nullptr && l < data->CmdListsCount; ++l) {
        const ImDrawList& list = *data->CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.TextureId != texture || cmd.ElemCount == 0) {
                continue;
            }
            // Starts inside out, so the first vertex replaces all four edges; x and y keep the
            // minimum, z and w the maximum.
            ImVec4 rect(1e9f, 1e9f, -1e9f, -1e9f);
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // An index is relative to its command's VtxOffset, so leaving that out would pick
                // vertices of another command in lists that use offsets.
                const ImVec2 p = list.VtxBuffer[static_cast<int>(cmd.VtxOffset +
                                                                 list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])]
                                     .pos;
                rect =
                    ImVec4(std::min(rect.x, p.x), std::min(rect.y, p.y), std::max(rect.z, p.x), std::max(rect.w, p.y));
            }
            return rect;
        }
    }
    return std::nullopt;
}

class FramesHost : public veltrace::test::SandboxFixture {
protected:
    veltrace::test::SandboxOptions Options() const override {
        veltrace::test::SandboxOptions options;
        options.resolution = "640x360";
        return options;
    }
    // ImGui answers for the current context, so the host's is selected for the call. The returned
    // data is valid until that context starts its next frame.
    ImDrawData* HostDrawData() {
        const sandbox::GuiContextScope hosts(host().GuiContext());
        return ImGui::GetDrawData();
    }
    void ShowOverlay() {
        sandbox().Console("enableMMRStatDisplay 1");
        sandbox().Tick();
        // The command toggles, so sending it while the window is open would close the overlay.
        if (!sandbox().IsWindowOpen()) {
            sandbox().Console("togglemenu Stats/Veltrace");
        }
        sandbox().JoinOnlineGame();
        sandbox().RatingReport(1000.0f);
        sandbox().Tick();
    }
};

TEST_F(FramesHost, FrameHasTheHostResolutionAndShowsTheBackdropPitch) {
    OffscreenRenderer frames(host());
    const FrameImage frame = frames.RenderFrame();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 360);
    const Rgb field = ColourAt(frame, 5, 5);
    // x = 320 is the middle of the 640-pixel frame set in Options, so the two change together.
    const Rgb centreLine = ColourAt(frame, 320, 100);
    EXPECT_LT(field.r + field.g + field.b, 3 * 40);
    EXPECT_GT(centreLine.g, field.g);
}

TEST_F(FramesHost, SettingsWindowIsDrawnWithTheUploadedFontAtlas) {
    host().SetSettingsOpen(true);
    OffscreenRenderer frames(host());
    frames.RenderFrame();  // the first frame only makes the window active
    const FrameImage frame = frames.RenderFrame();
    // The title bar takes its colour through the atlas's white texel: without the atlas it is black.
    const Rgb title = ColourAt(frame, 200, 48);
    EXPECT_GT(title.b, 80);
    EXPECT_GT(title.b, title.r + 40);
}

TEST_F(FramesHost, OverlayIconsAreGlTexturesDrawnWhereThePluginPutsThem) {
    ShowOverlay();
    OffscreenRenderer frames(host());
    const FrameImage frame = frames.RenderFrame();
    ASSERT_TRUE(plugin().winIcon->IsLoadedForImGui());
    void* texture = plugin().winIcon->GetImGuiTex();
    EXPECT_EQ(host().GuiAssets().DrawListTextures().LabelOf(texture), "");

    const std::optional<ImVec4> rect = RectDrawnWith(HostDrawData(), texture);
    ASSERT_TRUE(rect.has_value());
    // The trophy's cup (#FFE27A) fills the icon's centre.
    const Rgb cup = ColourAt(frame, (rect->x + rect->z) / 2, (rect->y + rect->w) / 2);
    EXPECT_NEAR(cup.r, 0xFF, 12);
    EXPECT_NEAR(cup.g, 0xE2, 12);
    EXPECT_NEAR(cup.b, 0x7A, 12);
}

TEST_F(FramesHost, TexturesGoBackToDrawListHandlesWhenTheRendererGoes) {
    ShowOverlay();
    {
        // The renderer is a temporary and is destroyed at the end of this statement, after drawing
        // its one frame.
        OffscreenRenderer(host()).RenderFrame();
    }
    EXPECT_FALSE(plugin().winIcon->IsLoadedForImGui());
    // The icon is not loaded again until the host runs another frame, which gives it a draw-list
    // handle.
    sandbox().Frame();
    ASSERT_TRUE(plugin().winIcon->IsLoadedForImGui());
    EXPECT_EQ(host().GuiAssets().DrawListTextures().LabelOf(plugin().winIcon->GetImGuiTex()),
              (sandbox().dataFolder() / "Veltrace" / "win-RL-icon.png").string());
}

}  // namespace
