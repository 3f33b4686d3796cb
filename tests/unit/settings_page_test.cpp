/*
 * Draws the settings page in a test window with a scripted mouse, and tells what was laid out from
 * the height it took. The widgets are tried alone first, then the whole page on a loaded plug-in,
 * where clicks and drags must reach the console variables and the host's window. The last tests
 * take away the variables or the GUI context. A click or drag needs several frames, because ImGui
 * compares the mouse with its state in the frame before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "sandbox/game/gui_context_scope.h"
#include "settings/console_variables.h"
#include "settings/settings_page.h"
#include "support/overlay_gui_context.h"
#include "support/sandbox_fixture.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::OverlayGuiContext;
using veltrace::test::SandboxFixture;

// What one call of the page laid out, told apart by the rows' heights.
enum class Page { CheckBox, CheckBoxAndSlider, CheckBoxSliderAndNote, CheckBoxAndNote, Other };

// Gives failures readable words, which is why the tests compare names instead of enum values. The
// switch has no default label, so a compiler can warn when a new enumerator is not handled.
const char* Name(Page page) {
    switch (page) {
        case Page::CheckBox:
            return "check box";
        case Page::CheckBoxAndSlider:
            return "check box, slider";
        case Page::CheckBoxSliderAndNote:
            return "check box, slider, note";
        case Page::CheckBoxAndNote:
            return "check box, note";
        case Page::Other:
            break;
    }
    return "something else";
}

// The settings page drawn on a GUI context of the test's own, inside a window as the host's settings
// window would hold it, with the mouse driven frame by frame: the plug-in's page, or the settings
// part's drawing alone.
class SettingsPageFrames {
public:
    explicit SettingsPageFrames(Veltrace& plugin) : page_([&plugin] { plugin.RenderSettings(); }) {
        // Has to come before the first Draw, since the page draws nothing while it has no context.
        plugin.AttachGuiContext(gui_.Address());
        Draw();  // the window exists from here on, so the mouse can hover it
    }
    explicit SettingsPageFrames(std::function<void()> page) : page_(std::move(page)) { Draw(); }

    // Draws one frame and answers which rows the page laid out, while noting where the widgets are
    // for the next frame's mouse. The default mouse position lies outside the window, so a plain
    // Draw() touches nothing.
    Page Draw(ImVec2 mouse = ImVec2(-1.0f, -1.0f), bool down = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        gui_.NewFrame();
        // Position and size are forced in every frame, so places measured in one frame still hold
        // in the next.
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(600.0f, 400.0f), ImGuiCond_Always);
        ImGui::Begin("Settings page", nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        // Taken before the page runs, so the cursor's advance afterwards is the height of the
        // page's rows alone.
        const ImVec2 start = ImGui::GetCursorScreenPos();
        const float sliderWidth = ImGui::CalcItemWidth();
        page_();
        const float height = ImGui::GetCursorScreenPos().y - start.y;
        ImGui::End();
        gui_.EndFrame();

        const ImGuiStyle& style = ImGui::GetStyle();
        const float frameRow = ImGui::GetFrameHeight() + style.ItemSpacing.y;
        const float textRow = ImGui::GetTextLineHeight() + style.ItemSpacing.y;
        const float frame = ImGui::GetFrameHeight();
        // ImGui draws a check box as a square one frame high at the left of its row, so its centre
        // is half a frame in from both edges.
        checkBoxCentre_ = ImVec2(start.x + frame * 0.5f, start.y + frame * 0.5f);
        // Assumes the slider is in the second row, and is computed even if none was drawn. Two
        // pixels inside either end lies beyond the travel of the grab's centre, where ImGui
        // clamps, so these points give the exact minimum and maximum.
        sliderLeft_ = ImVec2(start.x + 2.0f, start.y + frameRow + frame * 0.5f);
        sliderRight_ = ImVec2(start.x + sliderWidth - 2.0f, sliderLeft_.y);
        // Allows half a pixel for rounding in the sums. With rows of, say, 23 pixels for a widget
        // and 17 for text, the four layouts are 23, 46, 63 and 40 pixels high, so they can't be
        // confused.
        auto near = [height](float expected) { return height > expected - 0.5f && height < expected + 0.5f; };
        if (near(frameRow)) {
            return Page::CheckBox;
        }
        if (near(2 * frameRow)) {
            return Page::CheckBoxAndSlider;
        }
        if (near(2 * frameRow + textRow)) {
            return Page::CheckBoxSliderAndNote;
        }
        if (near(frameRow + textRow)) {
            return Page::CheckBoxAndNote;
        }
        return Page::Other;
    }

    // Press and release over the check box; answers what the releasing frame drew.
    Page ClickCheckBox() {
        // The first frame only brings the mouse there, so that the press starts on a hovered box.
        // ImGui toggles a check box on release, so the third frame is the one in which the page
        // learns of the click.
        Draw(checkBoxCentre_, false);
        Draw(checkBoxCentre_, true);
        return Draw(checkBoxCentre_, false);
    }

    // Press at one end of the slider, drag to the other, release.
    void DragSlider(bool toRight) {
        // Both ends are copied first, since every Draw sets the members anew.
        const ImVec2 from = toRight ? sliderLeft_ : sliderRight_;
        const ImVec2 to = toRight ? sliderRight_ : sliderLeft_;
        Draw(from, false);
        // The press alone already moves the value to the near end; the next frame, with the button
        // still down, takes it to the far end. The last value written is therefore the far one.
        Draw(from, true);
        Draw(to, true);
        Draw(to, false);
    }

private:
    std::function<void()> page_;
    OverlayGuiContext gui_;
    ImVec2 checkBoxCentre_;
    ImVec2 sliderLeft_;
    ImVec2 sliderRight_;
};

using veltrace::settings::DrawEnableCheckBox;
using veltrace::settings::DrawJoinGameNote;
using veltrace::settings::DrawTextScaleSlider;

// The settings part alone: each widget shows the value handed in, and what the user did comes back
// instead of being written anywhere.
TEST(SettingsPageWidgets, EachShowsItsValueAndWhatTheUserChangedComesBack) {
    std::optional<bool> enabled = true;
    bool slider = true;
    bool note = true;
    std::optional<bool> clicked;
    std::optional<float> moved;
    // Captures by reference, so the test can switch rows on and off between frames. Results are
    // stored only when a widget returns one, so a later idle frame doesn't wipe them.
    SettingsPageFrames page([&] {
        if (const auto click = DrawEnableCheckBox(enabled)) {
            clicked = click;
        }
        if (slider) {
            if (const auto size = DrawTextScaleSlider(17.5f)) {
                moved = size;
            }
        }
        if (note) {
            DrawJoinGameNote();
        }
    });
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBoxSliderAndNote));
    EXPECT_FALSE(clicked || moved) << "drawing alone changes nothing";
    note = false;
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBoxAndSlider));

    page.DragSlider(true);
    // The slider is handed 17.5 in every frame, so the drag's result is seen only in what it
    // returns, and moved keeps the last value.
    EXPECT_EQ(moved, veltrace::settings::kTextScaleVariable.maximum);
    page.DragSlider(false);
    EXPECT_EQ(moved, veltrace::settings::kTextScaleVariable.minimum);

    slider = false;
    EXPECT_STREQ(Name(page.ClickCheckBox()), Name(Page::CheckBox));
    // Compares with an optional that holds false, which is not the same as an empty one: no click
    // at all would fail here.
    EXPECT_EQ(clicked, false) << "a ticked box clicked comes back unticked";
    enabled = false;
    clicked.reset();
    page.ClickCheckBox();
    EXPECT_EQ(clicked, true);

    enabled.reset();
    clicked.reset();
    page.ClickCheckBox();
    EXPECT_FALSE(clicked.has_value()) << "without its variable the box is inert";
}

TEST(SettingsVariables, DefaultsAreRegisteredAsTheirShortestText) {
    // The text is compared exactly, so a default written with padding, such as 17.500000, would
    // fail.
    EXPECT_EQ(veltrace::settings::DefaultValueText(veltrace::settings::kEnableVariable), "0");
    EXPECT_EQ(veltrace::settings::DefaultValueText(veltrace::settings::kTextScaleVariable), "17.5");
}

class SettingsPage : public SandboxFixture {
protected:
    // Reads the variable as text, so that 1 and 1.0, equal as numbers, can be told apart.
    std::string Value(const char* name) { return plugin().cvarManager->getCvar(name).getStringValue(); }
};

TEST_F(SettingsPage, TickingDrawsSliderAndNoteInTheSameFrameAndTogglesOnce) {
    SettingsPageFrames page(plugin());
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBox));

    // The frame that takes the click must already show the new rows, so the page has to act on the
    // check box before it decides about the slider and the note.
    EXPECT_STREQ(Name(page.ClickCheckBox()), Name(Page::CheckBoxSliderAndNote));
    EXPECT_EQ(Value("enableMMRStatDisplay"), "1");
    EXPECT_TRUE(*plugin().enabledValue);
    EXPECT_FALSE(sandbox().IsWindowOpen()) << "the toggle is handed to the host, not run in the page";
    // One tick would run the queued toggle; the others give a second one the chance to show, as it
    // would close the window again.
    sandbox().Tick(3);
    EXPECT_TRUE(sandbox().IsWindowOpen()) << "exactly one toggle for one click";

    EXPECT_STREQ(Name(page.ClickCheckBox()), Name(Page::CheckBox));
    EXPECT_EQ(Value("enableMMRStatDisplay"), "0");
    sandbox().Tick(3);
    EXPECT_FALSE(sandbox().IsWindowOpen());
}

TEST_F(SettingsPage, NoteOnlyOutsideAnOnlineGame) {
    sandbox().Console("enableMMRStatDisplay 1");
    SettingsPageFrames page(plugin());
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBoxSliderAndNote));
    sandbox().JoinOnlineGame();
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBoxAndSlider));
    // Being in a game isn't enough: an offline one brings the note back.
    sandbox().JoinOfflineGame();
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBoxSliderAndNote));
}

TEST_F(SettingsPage, ShowsConsoleChangesWithoutWritingBack) {
    // Values typed in a form the page would never write, so any write from the page shows.
    sandbox().Console("enableMMRStatDisplay 1.0");
    sandbox().Console("MMRStatScale 17.50");
    ASSERT_EQ(Value("MMRStatScale"), "17.50");
    SettingsPageFrames page(plugin());
    // Several frames, because a page that wrote back what it shows would do so merely by being
    // drawn.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBoxSliderAndNote));
    }
    EXPECT_EQ(Value("enableMMRStatDisplay"), "1.0");
    EXPECT_EQ(Value("MMRStatScale"), "17.50");
    // Would run a toggle the page had queued by mistake, so the closed window shows that a change
    // from the console is not taken for a click.
    sandbox().Tick();
    EXPECT_FALSE(sandbox().IsWindowOpen());

    sandbox().Console("enableMMRStatDisplay 0");
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBox));
}

TEST_F(SettingsPage, DraggingTheSliderWritesTheScale) {
    sandbox().Console("enableMMRStatDisplay 1");
    SettingsPageFrames page(plugin());

    page.DragSlider(true);
    // The plug-in's bound value and the variable are checked separately, since a drag has to reach
    // both.
    EXPECT_FLOAT_EQ(*plugin().textSizeValue, 30.0f);
    EXPECT_FLOAT_EQ(plugin().cvarManager->getCvar("MMRStatScale").getFloatValue(), 30.0f);

    page.DragSlider(false);
    EXPECT_FLOAT_EQ(*plugin().textSizeValue, 5.0f);
}

TEST(SettingsPageWithoutVariables, ShowsAnInertUntickedBox) {
    veltrace::test::SandboxOptions options;
    // With the plug-in not loaded its variables are never registered, so the test fills in the two
    // handles itself and the lookups find nothing.
    options.loadPlugin = false;
    InProcessSandbox session(options);
    Veltrace& plugin = session.plugin();
    plugin.cvarManager = session.host().MakeCVarManager(session.host().NewOwner());
    plugin.gameWrapper = session.host().MakeGameWrapper(session.host().NewOwner());

    SettingsPageFrames page(plugin);
    // The click must not tick the box, as a ticked one would bring the slider and note rows with
    // it.
    EXPECT_STREQ(Name(page.ClickCheckBox()), Name(Page::CheckBox));
    EXPECT_STREQ(Name(page.Draw()), Name(Page::CheckBox));
}

// A host that attaches no context before the page: the page draws nowhere, neither into no context
// (a crash) nor into the settings window the host has open.
TEST(SettingsPageWithoutContext, DrawsNothing) {
    // Declared first so that it is destroyed last and puts back the earlier context once the
    // sandbox and the test's own GUI are gone.
    const sandbox::GuiContextScope restored(ImGui::GetCurrentContext());  // attaching switches it
    InProcessSandbox sandbox;  // a loaded plug-in: it has the variables the page would draw
    Veltrace& plugin = sandbox.plugin();
    OverlayGuiContext gui;
    gui.NewFrame();
    ImGui::SetNextWindowSize(ImVec2(400.0f, 200.0f));
    ImGui::Begin("Host settings", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    // Zero stands for no context, and attaching it also clears ImGui's current one, as the check
    // after the drawing expects.
    plugin.AttachGuiContext(0);
    plugin.RenderSettings();
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "the page made a context of its own";
    // The host's window is still open in the test's context, so that context must be current again
    // before the row is added and the window ended.
    ImGui::SetCurrentContext(reinterpret_cast<ImGuiContext*>(gui.Address()));
    ImGui::Text("HostRow");
    ImGui::End();
    gui.EndFrame();

    std::vector<std::string> texts;
    for (const auto& item : veltrace::test::ReadWindowDrawList("Host settings")) {
        if (item.kind == veltrace::test::DrawnItem::Kind::Text && !item.text.empty()) {
            texts.push_back(item.text);
        }
    }
    // The only text in the window is the host's own row; anything the page had drawn there would
    // add to the list.
    EXPECT_EQ(texts, std::vector<std::string>{"HostRow"});
}

}  // namespace
