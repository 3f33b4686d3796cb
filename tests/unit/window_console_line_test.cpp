#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sandbox/game/draw_list_text.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/host.h"
#include "sandbox/script/events.h"
#include "sandbox/window/console_line.h"

namespace {

using sandbox::app::ScriptEvent;
using sandbox::app::WindowConsoleLine;

class ConsolePanel : public ::testing::Test {
protected:
    ConsolePanel() {
        host_.SetHostWindows([this](ImGuiContext* context) {
            const sandbox::GuiContextScope current(context);
            console_.Draw();
        });
    }
    ~ConsolePanel() override { host_.SetHostWindows({}); }

    // Every text the panel drew in the last frame, its child windows' included, top to bottom.
    std::vector<std::string> DrawnLines() {
        std::vector<std::string> texts;
        ImDrawData* frame = nullptr;
        for (int at = 0; at < 3; ++at) {
            frame = host_.RunGuiFrame();  // the newest lines scroll into view
        }
        if (frame == nullptr) {
            return texts;
        }
        const sandbox::GuiContextScope current(host_.GuiContext());
        for (int list = 0; list < frame->CmdListsCount; ++list) {
            const ImDrawList* drawn = frame->CmdLists[list];
            if (drawn->_OwnerName == nullptr ||
                std::string(drawn->_OwnerName).rfind(WindowConsoleLine::kTitle, 0) != 0) {
                continue;
            }
            for (auto& text : sandbox::TextsInDrawList(*drawn, *ImGui::GetIO().Fonts)) {
                texts.push_back(text.text);
            }
        }
        return texts;
    }

    sandbox::Host host_{sandbox::HostOptions{}};
    std::vector<std::vector<ScriptEvent>> submitted_;
    WindowConsoleLine console_{host_,
                               [this](std::vector<ScriptEvent> events) { submitted_.push_back(std::move(events)); }};
};

// What was typed shows first, then what it caused: the events handed on, or the parser's message.
TEST_F(ConsolePanel, ATypedLineIsEchoedBeforeWhatItCauses) {
    console_.Take("ticker mate Win");
    console_.Take("ticker nobody Win");
    console_.Take("   ");
    const std::vector<std::string> lines = host_.ConsoleLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "> ticker mate Win");
    EXPECT_EQ(lines[1], "> ticker nobody Win");
    EXPECT_EQ(lines[2].rfind("console:1: expected a player", 0), 0u) << lines[2];
    ASSERT_EQ(submitted_.size(), 1u) << "a bad line and a blank one hand nothing on";
    ASSERT_EQ(submitted_[0].size(), 1u);
    EXPECT_EQ(submitted_[0][0].kind, ScriptEvent::Kind::Ticker);
}

// The rating key asks for a value: it becomes self's rating and a report, as the rating keys do.
TEST_F(ConsolePanel, ATypedRatingSetsSelfsRatingThenReports) {
    console_.AskRating();
    EXPECT_TRUE(console_.IsOpen());
    console_.Take("1500");
    ASSERT_EQ(submitted_.size(), 1u);
    ASSERT_EQ(submitted_[0].size(), 2u);
    EXPECT_EQ(submitted_[0][0].kind, ScriptEvent::Kind::Rating);
    EXPECT_EQ(submitted_[0][0].player, sandbox::app::ScriptPlayer::Self);
    EXPECT_DOUBLE_EQ(submitted_[0][0].number, 1500.0);
    EXPECT_FALSE(submitted_[0][0].playlist.has_value());
    EXPECT_EQ(submitted_[0][1].kind, ScriptEvent::Kind::Report);
    EXPECT_EQ(host_.ConsoleLines(), (std::vector<std::string>{"> rating self 1500", "> report"}));

    console_.AskRating();
    console_.Take("lots");
    EXPECT_EQ(submitted_.size(), 1u);
    EXPECT_NE(host_.ConsoleLines().back().find("expected a rating, got \"lots\""), std::string::npos);
    // Asked once: the next line is a script line again.
    console_.Take("leave");
    ASSERT_EQ(submitted_.size(), 2u);
    EXPECT_EQ(submitted_[1][0].kind, ScriptEvent::Kind::Leave);
}

// A load failure's reason is long; every word of it must be on screen, wrapped at the panel's edge.
TEST_F(ConsolePanel, ALongLineIsWrappedWhole) {
    std::string reason = "Cannot load plug-in /home/someone/build/libveltrace.so:";
    for (int word = 0; word < 40; ++word) {
        reason += " word" + std::to_string(word);
    }
    host_.Log(reason);
    host_.Log("the last line");
    console_.Toggle();
    const std::vector<std::string> drawn = DrawnLines();
    std::string joined;
    std::size_t pieces = 0;
    for (const auto& text : drawn) {
        if (text.rfind("Cannot load", 0) == 0 || text.rfind("word", 0) == 0) {
            joined += (joined.empty() ? "" : " ") + text;
            ++pieces;
        }
    }
    EXPECT_EQ(joined, reason);
    EXPECT_GT(pieces, 1u) << "wrapped onto several rows";
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "the last line"), drawn.end()) << "the newest line is in view";
}

}  // namespace
