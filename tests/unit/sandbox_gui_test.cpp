/*
 * Runs the sandbox host's GUI frames in the test process and checks what comes out of them. A
 * small window draws texts at fixed places; it is registered with a host, opened through the
 * togglemenu console line, and drawn by RunGuiFrame, whose draw data is then read back as texts.
 * Two further tests cover a window that throws while drawing and a frame requested from inside
 * another. The last one clicks through a plug-in's settings page and follows the change from
 * console variable to bound value to open window.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/plugin/bakkesmod_plugin.h"
#include "sandbox/game/draw_list_text.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/host.h"
#include "support/sandbox_fixture.h"

namespace {

using veltrace::test::SandboxFixture;

// A window that draws two texts at known places, and can be told to fail half-way through.
class TextWindow final : public BakkesMod::Plugin::BakkesModPlugin,
                         public BakkesMod::Plugin::PluginSettingsWindow,
                         public BakkesMod::Plugin::PluginWindow {
public:
    void RenderSettings() override {}
    std::string SettingsPageName() override { return "Texts"; }
    // ImGui works on whichever context is current, so this must run before DrawFrame; otherwise
    // the window calls would not land in the host's frame.
    void AttachGuiContext(std::uintptr_t ctx) override {
        ImGui::SetCurrentContext(reinterpret_cast<ImGuiContext*>(ctx));
    }
    void DrawFrame() override {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(640.0f, 480.0f), ImGuiCond_Always);
        ImGui::Begin("Texts", nullptr, ImGuiWindowFlags_NoDecoration);
        ImDrawList* list = ImGui::GetWindowDrawList();
        list->AddText(nullptr, 26.0f, ImVec2(100.0f, 200.0f), 0xFFFFFFFF, "3w");
        // ImGui packs colours as alpha, blue, green, red by default, so 0x7F00FF00 is green at
        // about half opacity. The test compares the packed number as it stands.
        list->AddText(nullptr, 13.0f, ImVec2(300.0f, 250.0f), 0x7F00FF00, "+12 up");
        // A pop-up that slid to where its value's text ends: still two texts.
        const float valueEnd = 300.0f + ImGui::GetFont()->CalcTextSizeA(13.0f, FLT_MAX, 0.0f, "1012").x;
        list->AddText(nullptr, 13.0f, ImVec2(300.0f, 300.0f), 0xFFFFFFFF, "1012");
        list->AddText(nullptr, 13.0f, ImVec2(valueEnd, 300.0f), 0xFF00FF00, "+12");
        // Thrown after the texts are added but before End, so the host is left to close the window
        // itself.
        if (failDrawing) {
            throw std::runtime_error("drawing failed");  // leaves its window begun
        }
        ImGui::End();
    }
    std::string MenuName() override { return "Texts"; }
    std::string MenuTitle() override { return "Texts"; }
    bool WantsInputBlocked() override { return false; }
    bool IsOverlayActive() override { return false; }
    void WindowOpened() override { ++opened; }
    void WindowClosed() override { ++closed; }

    bool failDrawing = false;
    int opened = 0;
    int closed = 0;
};

TEST(SandboxGui, DrawnTextsAreReadBackFromTheWindowsDrawList) {
    sandbox::Host host(sandbox::HostOptions{});
    TextWindow window;
    host.AddPluginWindows(host.NewOwner(), &window);
    host.ExecuteConsoleLine("togglemenu Texts");
    EXPECT_EQ(window.opened, 1);

    ImDrawData* frame = host.RunGuiFrame();
    ASSERT_NE(frame, nullptr);
    const ImDrawList* list = sandbox::FindWindowDrawList(*frame, "Texts");
    ASSERT_NE(list, nullptr);
    // GetIO needs a current ImGui context, so the host's is put in place for the read. The lambda
    // bounds that scope: it ends as soon as the texts are copied out.
    const auto texts = [&] {
        const sandbox::GuiContextScope hosts(host.GuiContext());
        return sandbox::TextsInDrawList(*list, *ImGui::GetIO().Fonts);
    }();

    // A fatal check, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "3w");
    EXPECT_FLOAT_EQ(texts[0].position.x, 100.0f);
    EXPECT_FLOAT_EQ(texts[0].position.y, 200.0f);
    EXPECT_FLOAT_EQ(texts[0].size, 26.0f);
    EXPECT_EQ(texts[1].text, "+12 up") << "the blank is read from the gap it leaves";
    EXPECT_EQ(texts[1].colour, 0x7F00FF00u);
    // These two share a baseline and a size and touch without a gap, yet must come back as
    // separate entries.
    EXPECT_EQ(texts[2].text, "1012");
    EXPECT_EQ(texts[3].text, "+12");
}

TEST(SandboxGui, AWindowThatFailsMidFrameLeavesTheFrameBalanced) {
    sandbox::Host host(sandbox::HostOptions{});
    TextWindow window;
    window.failDrawing = true;
    host.AddPluginWindows(host.NewOwner(), &window);
    host.ExecuteConsoleLine("togglemenu Texts");
    EXPECT_NE(host.RunGuiFrame(), nullptr);
    // A second frame shows that the first one was closed properly after the throw. The window
    // still fails, hence the same line twice below.
    EXPECT_NE(host.RunGuiFrame(), nullptr);
    EXPECT_EQ(host.ConsoleLines(),
              (std::vector<std::string>{"[sandbox] A plug-in's window drawing failed: drawing failed",
                                        "[sandbox] A plug-in's window drawing failed: drawing failed"}));
}

// A frame asked for from inside a frame (here from the render side's boundary) is skipped, not nested,
// and the frames after it run.
TEST(SandboxGui, AFrameAskedForWhileOneIsRunningIsSkippedWithOneLine) {
    sandbox::Host host(sandbox::HostOptions{});
    int reentries = 0;
    // Starts as a non-null address that is not dereferenced, so the null check below can pass only
    // if the nested call really returned null.
    ImDrawData* inner = reinterpret_cast<ImDrawData*>(&reentries);
    host.SetFrameBoundary([&](ImGuiContext*) {
        // Only the first boundary call asks for another frame; the counter still rises on later
        // calls.
        if (reentries++ == 0) {
            inner = host.RunGuiFrame();
        }
    });
    EXPECT_NE(host.RunGuiFrame(), nullptr);
    EXPECT_EQ(inner, nullptr);
    EXPECT_NE(host.RunGuiFrame(), nullptr) << "the skipped frame left the running one to end";
    // Two outer frames give two boundary calls. A nested frame that had reached the boundary would
    // have made it three.
    EXPECT_EQ(reentries, 2);
    EXPECT_EQ(host.ConsoleLines(),
              std::vector<std::string>{"[sandbox] A GUI frame was asked for while one is running; skipped."});
}

// The settings page of the real plug-in, driven by synthesised mouse and keyboard input.
TEST_F(SandboxFixture, SettingsPageClicksReachTheConsoleVariablesAndTheWindow) {
    CVarWrapper enabled = plugin().cvarManager->getCvar("enableMMRStatDisplay");
    CVarWrapper scale = plugin().cvarManager->getCvar("MMRStatScale");
    EXPECT_FALSE(host().ClickSettingsCheckBox()) << "the settings window is closed";

    sandbox().Console("settings open");
    ASSERT_TRUE(host().ClickSettingsCheckBox());
    EXPECT_TRUE(enabled.getBoolValue());
    // The plug-in's own bound value must follow the console variable, not just the variable
    // itself.
    EXPECT_TRUE(*plugin().enabledValue);
    EXPECT_FALSE(sandbox().IsWindowOpen()) << "the toggle waits for the next tick";
    sandbox().Tick();
    EXPECT_TRUE(sandbox().IsWindowOpen());

    ASSERT_TRUE(host().SetSettingsSlider(20.0f));
    EXPECT_EQ(scale.getFloatValue(), 20.0f);
    EXPECT_EQ(*plugin().textSizeValue, 20.0f);

    ASSERT_TRUE(host().ClickSettingsCheckBox());
    EXPECT_FALSE(enabled.getBoolValue());
    sandbox().Tick();
    EXPECT_FALSE(sandbox().IsWindowOpen());
}

}  // namespace
