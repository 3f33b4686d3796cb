#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "sandbox/game/game_view.h"
#include "support/overlay_gui_context.h"

namespace {

bool HasListOf(const ImDrawData& frame, const std::string& window) {
    for (int at = 0; at < frame.CmdListsCount; ++at) {
        const char* owner = frame.CmdLists[at]->_OwnerName;
        if (owner != nullptr && window == owner) {
            return true;
        }
    }
    return false;
}

// The game's window and foreground drawing stay; the host's window and what it added to the foreground
// list go, even where its drawing went on in the game's own draw command (same texture and clip).
TEST(GameView, LeavesOutWhatTheHostDrewAfterTheMark) {
    for (const bool gameOnForeground : {true, false}) {
        SCOPED_TRACE(gameOnForeground ? "the game drew on the foreground list" : "only the host did");
        veltrace::test::OverlayGuiContext gui;
        sandbox::HostWindowsMark mark;
        // A new window is hidden in its first frame while it measures itself; the second shows it.
        for (int frameCount = 0; frameCount < 2; ++frameCount) {
            gui.NewFrame();
            ImGui::Begin("game window");
            ImGui::TextUnformatted("1012");
            ImGui::End();
            if (gameOnForeground) {
                ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(10, 10), IM_COL32_WHITE);
            }
            mark = sandbox::MarkHostWindows(ImGui::GetCurrentContext());
            ImGui::Begin("host panel");
            ImGui::TextUnformatted("> plugin load veltrace");
            ImGui::End();
            ImGui::GetForegroundDrawList()->AddText(ImVec2(6, 6), IM_COL32_WHITE, "W win  L loss");
            ImGui::Render();
        }
        const ImDrawData& frame = *ImGui::GetDrawData();

        sandbox::GameView view;
        view.Take(ImGui::GetCurrentContext(), frame, mark);
        ASSERT_NE(view.Data(), nullptr);
        const ImDrawData& game = *view.Data();
        EXPECT_TRUE(HasListOf(frame, "host panel"));
        EXPECT_FALSE(HasListOf(game, "host panel"));
        EXPECT_TRUE(HasListOf(game, "game window"));
        ASSERT_EQ(game.CmdListsCount, gameOnForeground ? 2 : 1);
        if (gameOnForeground) {
            const ImDrawList& foreground = *game.CmdLists[1];
            EXPECT_EQ(foreground.VtxBuffer.Size, 4) << "the rectangle alone";
            ASSERT_EQ(foreground.CmdBuffer.Size, 1);
            EXPECT_EQ(foreground.CmdBuffer[0].ElemCount, 6u);
            EXPECT_GT(ImGui::GetForegroundDrawList()->VtxBuffer.Size, 4) << "the frame itself keeps the text";
        }
        int vertices = 0;
        for (int at = 0; at < game.CmdListsCount; ++at) {
            vertices += game.CmdLists[at]->VtxBuffer.Size;
        }
        EXPECT_EQ(game.TotalVtxCount, vertices);
        view.Clear();
    }
}

}  // namespace
