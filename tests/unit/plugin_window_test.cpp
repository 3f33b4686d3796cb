/*
 * Checks the plug-in's window answers on Veltrace objects built without a host: its names, its
 * open flag and whether it wants input blocked. The input tests switch ImGui's current context,
 * which is shared state, so each holds a scope that puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <imgui.h>

#include "plugin/veltrace.h"
#include "sandbox/game/gui_context_scope.h"

namespace {

TEST(PluginWindow, NamesAndOverlayAnswersAreFixed) {
    Veltrace plugin;
    EXPECT_EQ(plugin.MenuName(), "Stats/Veltrace");
    EXPECT_EQ(plugin.SettingsPageName(), "Stats/Veltrace");
    EXPECT_EQ(plugin.MenuTitle(), "Stats/Veltrace");
    plugin.menuTitle = "Other";
    EXPECT_EQ(plugin.MenuTitle(), "Other") << "the title comes from the field";
    EXPECT_FALSE(plugin.IsOverlayActive());
}

TEST(PluginWindow, OpenStateIsAFlagNotACount) {
    Veltrace plugin;
    plugin.WindowOpened();
    plugin.WindowOpened();
    EXPECT_TRUE(plugin.isWindowOpen);
    // One close undoes two opens; a counter would still stand at 1 here.
    plugin.WindowClosed();
    EXPECT_FALSE(plugin.isWindowOpen);
    plugin.onUnload();
    EXPECT_FALSE(plugin.isWindowOpen);
}

TEST(PluginWindow, WantsInputBlockedWithoutContextIsFalse) {
    const sandbox::GuiContextScope restored(ImGui::GetCurrentContext());  // attaching switches it
    Veltrace plugin;
    // Zero becomes a null context, so the answer must come without reading ImGui's IO, which needs
    // a current context.
    plugin.AttachGuiContext(0);
    EXPECT_FALSE(plugin.WantsInputBlocked());
}

TEST(PluginWindow, WantsInputBlockedFollowsEitherCaptureFlag) {
    struct Case {
        bool mouse;
        bool keyboard;
        bool blocked;
    };
    const sandbox::GuiContextScope restored(ImGui::GetCurrentContext());
    ImGuiContext* context = ImGui::CreateContext();
    Veltrace plugin;
    plugin.AttachGuiContext(reinterpret_cast<std::uintptr_t>(context));
    // The loop sets its flags through GetIO, which works on the current context, so this must be
    // the attached one.
    ASSERT_EQ(ImGui::GetCurrentContext(), context);

    for (const Case c :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
        ImGui::GetIO().WantCaptureMouse = c.mouse;
        ImGui::GetIO().WantCaptureKeyboard = c.keyboard;
        EXPECT_EQ(plugin.WantsInputBlocked(), c.blocked) << "mouse " << c.mouse << ", keyboard " << c.keyboard;
    }

    ImGui::DestroyContext(context);
}

}  // namespace
