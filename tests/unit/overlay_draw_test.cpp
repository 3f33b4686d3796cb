/*
 * Checks what the overlay draws by running frames, reading back the icon and text commands of its
 * window and comparing positions, colours and texts exactly. A drawn row gives an icon, a value
 * and, when its change is not zero, a pop-up, so the number and index of the commands tell which
 * rows and pop-ups appeared. Session state is set through game events or directly through helpers,
 * and tests advance the time themselves. Some tests call the plug-in's DrawFrame by hand on a
 * chosen ImGui context, to cover a hidden window, leaving a game and an unreadable resolution.
 */
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "sandbox/game/gui_context_scope.h"
#include "support/overlay_gui_context.h"
#include "support/sandbox_fixture.h"

namespace {

using sandbox::GuiContextScope;
using veltrace::test::DrawnItem;
using veltrace::test::FirstGlyphTopLeft;
using veltrace::test::kWindowName;
using veltrace::test::ReadWindowDrawList;
using veltrace::test::SandboxOptions;

constexpr float kTextSize = 17.5f;
constexpr ImU32 kWhite = 0xFFFFFFFFu;
// The pop-ups' colours as a draw list packs them, alpha left out.
constexpr ImU32 kGreen = 0x00FF00u;
// Red is packed in the lowest byte, so 0x0000FF is red; the tests add opacity in the top byte, as
// in 0xFF000000u | kRed.
constexpr ImU32 kRed = 0x0000FFu;

// Screen 800 x 600, icons 200 x 200: tops of the four rows, and where their value texts start.
constexpr std::array<float, 4> kRowTop{462.5f, 487.5f, 512.5f, 537.5f};
// Starts are fixed per row, not fitted to the text: row four begins at 490.625 for both "0" and
// "1012". In text sizes left of 530 they are 530 - 0.75 x 17.5 = 516.875 and 530 - 2.25 x 17.5 =
// 490.625.
constexpr std::array<float, 4> kValueX{516.875f, 530.0f, 530.0f, 490.625f};
// Text is centred on its 20-pixel icon: (20 - 17.5) / 2 = 1.25 below the row top, so 462.5 gives
// 463.75.
constexpr std::array<float, 4> kTextY{463.75f, 488.75f, 513.75f, 538.75f};

SandboxOptions AtResolution(std::string resolution) {
    SandboxOptions options;
    options.resolution = std::move(resolution);
    return options;
}

// Starts each test in an online game with the overlay window open, since outside one nothing is
// drawn. The position constants above hold for this 800 x 600 setting alone.
class OverlayDrawing : public veltrace::test::SandboxFixture {
protected:
    SandboxOptions Options() const override { return AtResolution("800x600"); }

    void SetUp() override {
        SandboxFixture::SetUp();
        sandbox().JoinOnlineGame();
        sandbox().Console("togglemenu Stats/Veltrace");
        ASSERT_TRUE(plugin().isWindowOpen);
    }

    // One host frame; the overlay window's commands as it drew them.
    std::vector<DrawnItem> DrawOverlay() {
        // The frame has to run first, as the commands read below are the ones it left in the
        // window.
        EXPECT_NE(sandbox().Frame(), nullptr);
        const GuiContextScope current(host().GuiContext());
        return ReadWindowDrawList(kWindowName, plugin().overlayFont);
    }

    ImageWrapper* Icon(int row) {
        const std::array<ImageWrapper*, 4> icons{plugin().streakIcon.get(), plugin().winIcon.get(),
                                                 plugin().lossIcon.get(), plugin().mmrIcon.get()};
        return icons[static_cast<std::size_t>(row)];
    }

    void ExpectIcon(const DrawnItem& item, int row) {
        SCOPED_TRACE(testing::Message() << "icon of row " << row + 1);
        ASSERT_EQ(item.kind, DrawnItem::Kind::Image);
        EXPECT_EQ(item.texture, Icon(row)->GetImGuiTex());
        EXPECT_EQ(item.min.x, 600.0f);
        EXPECT_EQ(item.min.y, kRowTop[static_cast<std::size_t>(row)]);
        EXPECT_EQ(item.max.x, 620.0f);
        EXPECT_EQ(item.max.y, kRowTop[static_cast<std::size_t>(row)] + 20.0f);
        EXPECT_EQ(item.uvMin.x, 0.0f);
        EXPECT_EQ(item.uvMin.y, 0.0f);
        EXPECT_EQ(item.uvMax.x, 1.0f);
        EXPECT_EQ(item.uvMax.y, 1.0f);
        EXPECT_EQ(item.colour, kWhite);
    }

    // A command's corner is that of the first glyph, not of the point where the text was placed,
    // so the expected corner is worked out from the font and the first character; text must
    // therefore not be empty.
    void ExpectText(const DrawnItem& item, std::string_view text, ImU32 colour, float x, float y) {
        SCOPED_TRACE(testing::Message() << "text " << text);
        ASSERT_EQ(item.kind, DrawnItem::Kind::Text);
        EXPECT_EQ(item.text, text);
        EXPECT_EQ(item.colour, colour);
        const ImVec2 first = FirstGlyphTopLeft(plugin().overlayFont, kTextSize, ImVec2(x, y), text.front());
        EXPECT_EQ(item.min.x, first.x);
        EXPECT_EQ(item.min.y, first.y);
    }

    // Eight commands mean no pop-up at all, which is why icon and value can be found at 2 * row
    // and 2 * row + 1.
    void ExpectRows(const std::vector<DrawnItem>& items, const std::array<std::string_view, 4>& values) {
        ASSERT_EQ(items.size(), 8u);
        for (int row = 0; row < 4; ++row) {
            const auto at = static_cast<std::size_t>(row);
            ExpectIcon(items[2 * at], row);
            ExpectText(items[2 * at + 1], values[at], kWhite, kValueX[at], kTextY[at]);
        }
    }

    // The change pop-up of a row: after that row's value text.
    void ExpectPopup(const DrawnItem& item, std::string_view text, ImU32 colour, int row, float x) {
        ExpectText(item, text, colour, x, kTextY[static_cast<std::size_t>(row)]);
    }
};

TEST_F(OverlayDrawing, RowsOfIconAndValueAtTheirPlacesOnAnEightHundredBySixHundredScreen) {
    // The four rows span 462.5 to 557.5, whose middle is this anchor's 510.
    EXPECT_EQ(plugin().anchorX, 600.0f);
    EXPECT_EQ(plugin().anchorY, 510.0f);
    ExpectRows(DrawOverlay(), {"0w", "0", "0", "0"});

    const GuiContextScope current(host().GuiContext());
    const ImGuiWindow* window = ImGui::FindWindowByName(kWindowName);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Pos.x, 0.0f);
    EXPECT_EQ(window->Pos.y, 0.0f);
    EXPECT_EQ(window->Size.x, 800.0f);
    EXPECT_EQ(window->Size.y, 600.0f);
    // The library adds NoMove to every window without a title bar; the rest is what Begin was given.
    EXPECT_EQ(window->Flags & ~ImGuiWindowFlags_NoMove, 0xC12AB);
}

TEST_F(OverlayDrawing, AWinAndItsRatingShowGreenPopupsThatSlideFadeAndEndAfterFiveSeconds) {
    // The first report sets the baseline; the second then gives a change of about 12.4, shown as
    // "+12".
    sandbox().RatingReport(1000.0f);
    sandbox().Ticker(veltrace::test::Who::Self, "Win");
    sandbox().RatingReport(1012.4f);

    struct Moment {
        double at;
        ImU32 alpha;
        float x;
    };
    double now = 0.0;
    // The pop-up moves one text size to the right in the first second, 530 + 17.5 = 547.5, and is
    // halfway there at 0.5 s with 538.75. At 4.5 s its alpha is 0x7F, half of 255 rounded down.
    for (const Moment m : {Moment{0.0, 0xFF, 530.0f}, Moment{0.5, 0xFF, 538.75f}, Moment{1.0, 0xFF, 547.5f},
                           Moment{4.5, 0x7F, 547.5f}}) {
        SCOPED_TRACE(testing::Message() << m.at << " s into the period");
        sandbox().AdvanceSeconds(m.at - now);
        now = m.at;
        const auto items = DrawOverlay();
        // Three rows with a pop-up and one without: 3 x 3 + 2 = 11. The losses row has two
        // commands, so the fourth row's icon is at 8, not 9.
        ASSERT_EQ(items.size(), 11u);
        ExpectIcon(items[0], 0);
        ExpectText(items[1], "1w", kWhite, kValueX[0], kTextY[0]);
        ExpectPopup(items[2], "+1", m.alpha << 24 | kGreen, 0, m.x);
        ExpectText(items[4], "1", kWhite, kValueX[1], kTextY[1]);
        ExpectPopup(items[5], "+1", m.alpha << 24 | kGreen, 1, m.x);
        ExpectText(items[7], "0", kWhite, kValueX[2], kTextY[2]);  // no losses change, no pop-up
        ExpectIcon(items[8], 3);
        ExpectText(items[9], "1012", kWhite, kValueX[3], kTextY[3]);
        ExpectPopup(items[10], "+12", m.alpha << 24 | kGreen, 3, m.x);
    }

    // Fully faded at exactly 5 s, yet still running; the first frame after that ends the period.
    sandbox().AdvanceSeconds(5.0 - now);
    // ImGui adds no command for fully transparent text, so the count falls to eight while
    // showChanges is still set.
    ExpectRows(DrawOverlay(), {"1w", "1", "0", "1012"});
    EXPECT_TRUE(plugin().session.Read().showChanges);
    // Written as the same float subtraction, because 1012.4f is itself rounded and the difference
    // is not exactly 12.4f.
    EXPECT_EQ(plugin().session.Read().changes[3], 1012.4f - 1000.0f);

    sandbox().AdvanceSeconds(1e-9);
    ExpectRows(DrawOverlay(), {"1w", "1", "0", "1012"});
    EXPECT_FALSE(plugin().session.Read().showChanges);
    EXPECT_EQ(plugin().session.Read().changes, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(OverlayDrawing, LossPopupsAreRedWithTheLossesRowSwapped) {
    // -9.6 is rounded, not cut, to "-10", and the zero for wins gives no pop-up. In the losses row
    // the colours are the other way round: one more loss is red, one fewer is green.
    veltrace::test::StartPopups(plugin(), {-4.0f, 0.0f, 1.0f, -9.6f});

    const auto items = DrawOverlay();
    ASSERT_EQ(items.size(), 11u);
    ExpectPopup(items[2], "-4", 0xFF000000u | kRed, 0, 530.0f);
    ExpectIcon(items[3], 1);
    ExpectPopup(items[7], "+1", 0xFF000000u | kRed, 2, 530.0f);
    ExpectPopup(items[10], "-10", 0xFF000000u | kRed, 3, 530.0f);

    // -0.0f compares equal to zero and so gives no pop-up. The one for losses is at index 6, after
    // two commands for each of the first three rows.
    veltrace::test::ChangeSession(plugin(), [](Session& next) { next.changes = {0.0f, -0.0f, -1.0f, 0.0f}; });
    const auto swapped = DrawOverlay();
    ASSERT_EQ(swapped.size(), 9u);
    ExpectPopup(swapped[6], "-1", 0xFF000000u | kGreen, 2, 530.0f);
}

TEST_F(OverlayDrawing, AnIconThatIsMissingOrEmptyLeavesItsRowEmptyAndTheOthersInPlace) {
    std::filesystem::remove(sandbox().dataFolder() / "Veltrace" / "win-RL-icon.png");
    plugin().LoadIcons();
    veltrace::test::StartPopups(plugin(), {1.0f, 1.0f, 1.0f, 1.0f});

    // A full row has three commands here, so a skipped row takes away three: 12 becomes 9, then 6.
    // The remaining rows keep their own tops instead of moving up.
    auto items = DrawOverlay();
    ASSERT_EQ(items.size(), 9u);
    ExpectIcon(items[0], 0);
    ExpectIcon(items[3], 2);
    ExpectText(items[4], "0", kWhite, kValueX[2], kTextY[2]);
    ExpectIcon(items[6], 3);

    plugin().lossIcon.reset();
    items = DrawOverlay();
    ASSERT_EQ(items.size(), 6u);
    ExpectIcon(items[0], 0);
    ExpectIcon(items[3], 3);
    ExpectText(items[4], "0", kWhite, kValueX[3], kTextY[3]);
}

TEST_F(OverlayDrawing, TheFontIsTriedOnEveryDrawnFrameUntilOneIsStored) {
    // At load the host had only queued the font.
    EXPECT_EQ(plugin().overlayFont, nullptr);
    EXPECT_TRUE(sandbox().LogContains("Font Loading..."));
    sandbox().ClearConsoleLog();

    DrawOverlay();
    EXPECT_NE(plugin().overlayFont, nullptr);
    EXPECT_EQ(sandbox().ConsoleLog(),
              (std::vector<std::string>{"TRYING TO LOAD FONTS......", "Font Successfully Loaded."}));

    DrawOverlay();
    EXPECT_TRUE(sandbox().ConsoleLog().size() == 2u) << "no attempt once the font is stored";
}

TEST_F(OverlayDrawing, AWindowReportedNotVisibleIsEndedOnceWithNoCommandAndNoPopupTiming) {
    // This frame also creates the window, which the lookup by name below relies on.
    ASSERT_FALSE(DrawOverlay().empty());
    veltrace::test::StartPopups(plugin(), {1.0f, 1.0f, 0.0f, 12.0f});
    sandbox().AdvanceSeconds(60.0);

    const GuiContextScope current(host().GuiContext());
    // A window whose frames may be skipped makes Begin answer false (Dear ImGui 1.86 internals).
    ImGui::FindWindowByName(kWindowName)->HiddenFramesCanSkipItems = 2;
    ImGui::NewFrame();
    // NewFrame already puts a window of its own on the stack, so the depth is compared with this
    // value, not with zero. ImGui wants End called even when Begin answers false; leaving it out
    // would leave the stack deeper.
    const int depth = GImGui->CurrentWindowStack.Size;
    plugin().AttachGuiContext(reinterpret_cast<std::uintptr_t>(host().GuiContext()));
    plugin().DrawFrame();
    EXPECT_EQ(GImGui->CurrentWindowStack.Size, depth);
    EXPECT_TRUE(ReadWindowDrawList(kWindowName, plugin().overlayFont).empty());
    ImGui::Render();
    // 60 s is well past the five-second period, so its survival shows that the timing is not
    // reached when Begin answers false.
    EXPECT_TRUE(plugin().session.Read().showChanges);
    EXPECT_EQ(plugin().session.Read().changes[3], 12.0f);
}

// Outside an online game nothing touches the GUI, and a period keeps running until a frame is drawn.
TEST_F(OverlayDrawing, OutsideAnOnlineGameNothingIsDrawnAndTheNextDrawnFrameEndsAStalePeriod) {
    sandbox().LeaveGame();
    veltrace::test::StartPopups(plugin(), {1.0f, 1.0f, 0.0f, 12.0f});
    sandbox().AdvanceSeconds(60.0);
    sandbox().ClearConsoleLog();

    // A fresh context has no overlay window yet, so finding none after DrawFrame shows that Begin
    // was not reached.
    veltrace::test::OverlayGuiContext gui;
    gui.NewFrame();
    const int depth = GImGui->CurrentWindowStack.Size;
    plugin().AttachGuiContext(gui.Address());
    plugin().DrawFrame();
    EXPECT_EQ(ImGui::FindWindowByName(kWindowName), nullptr);
    // A SetNextWindow call without its Begin would stay pending and be applied to whichever window
    // is begun next.
    EXPECT_EQ(GImGui->NextWindowData.Flags, ImGuiNextWindowDataFlags_None);
    EXPECT_EQ(GImGui->CurrentWindowStack.Size, depth);
    EXPECT_TRUE(sandbox().ConsoleLog().empty()) << "no font attempt";
    EXPECT_TRUE(plugin().session.Read().showChanges);
    gui.EndFrame();

    sandbox().JoinOnlineGame();
    gui.NewFrame();
    plugin().DrawFrame();
    EXPECT_NE(ImGui::FindWindowByName(kWindowName), nullptr);
    EXPECT_EQ(GImGui->CurrentWindowStack.Size, depth);
    EXPECT_TRUE(sandbox().LogContains("TRYING TO LOAD FONTS......"));
    EXPECT_FALSE(plugin().session.Read().showChanges);
    EXPECT_EQ(plugin().session.Read().changes, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));
    gui.EndFrame();
}

class OverlayUnreadableResolution : public veltrace::test::SandboxFixture {
protected:
    SandboxOptions Options() const override { return AtResolution("abc"); }
};

TEST_F(OverlayUnreadableResolution, IsLoggedLoadingGoesOnAndTheOverlayFollowsTheDisplay) {
    EXPECT_TRUE(sandbox().LogContains(
        "Cannot read the screen resolution \"abc\": expected a width and a height in pixels such as 1920x1080; "
        "the overlay follows the display size"));
    EXPECT_EQ(plugin().screenWidth, 0.0f);
    EXPECT_EQ(plugin().screenHeight, 0.0f);
    EXPECT_EQ(plugin().anchorX, 0.0f);
    EXPECT_EQ(plugin().anchorY, 0.0f);
    EXPECT_NE(plugin().mmrIcon, nullptr) << "the later load steps ran";
    EXPECT_TRUE(sandbox().LogContains("TRYING TO LOAD FONTS......"));

    // 1000 x 700 differs from the 800 x 600 of the other fixture, so the window's size can be
    // traced to this context's display.
    veltrace::test::OverlayGuiContext gui(ImVec2(1000.0f, 700.0f));
    sandbox().JoinOnlineGame();
    gui.NewFrame();
    plugin().AttachGuiContext(gui.Address());
    plugin().DrawFrame();
    const ImGuiWindow* window = ImGui::FindWindowByName(kWindowName);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Size.x, 1000.0f);
    EXPECT_EQ(window->Size.y, 700.0f);
    gui.EndFrame();
    EXPECT_EQ(plugin().screenWidth, 0.0f) << "the display size is used, not stored";
}

}  // namespace
