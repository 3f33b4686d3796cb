/*
 * Tests the sandbox window's console line, from typed text to script events and from logged text
 * to what is drawn. A typed line is echoed to the host's console, then parsed into events handed
 * to a callback, or into a message that is logged instead. The fixture joins the panel to a real
 * host and collects the events without running them. Drawing is checked by running GUI frames and
 * reading the text back from ImGui's draw lists.
 */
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
    // The host keeps this callback and draws the panel through it in its GUI frames, in the
    // context it passes in. It reaches console_ through this, so it must not outlive the fixture.
    ConsolePanel() {
        host_.SetHostWindows([this](ImGuiContext* context) {
            const sandbox::GuiContextScope current(context);
            console_.Draw();
        });
    }
    // Members are destroyed in reverse order, console_ before host_, so the callback is taken out
    // while both still exist.
    ~ConsolePanel() override { host_.SetHostWindows({}); }

    // Every text the panel drew in the last frame, its child windows' included, top to bottom.
    std::vector<std::string> DrawnLines() {
        std::vector<std::string> texts;
        ImDrawData* frame = nullptr;
        // Only the last of the three frames is read; the earlier ones let the scroll position
        // settle.
        for (int at = 0; at < 3; ++at) {
            frame = host_.RunGuiFrame();  // the newest lines scroll into view
        }
        if (frame == nullptr) {
            return texts;
        }
        const sandbox::GuiContextScope current(host_.GuiContext());
        for (int list = 0; list < frame->CmdListsCount; ++list) {
            const ImDrawList* drawn = frame->CmdLists[list];
            // ImGui starts a child window's name with its parent's, so matching the start of the
            // name takes in the panel and its children and leaves out other windows. The null
            // check comes first because a std::string cannot be built from a null pointer.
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

    // Declared ahead of console_, which is built with a reference to the host and a callback that
    // fills submitted_.
    sandbox::Host host_{sandbox::HostOptions{}};
    // One entry for each call of the callback, so its size tells how many typed lines handed
    // something on.
    std::vector<std::vector<ScriptEvent>> submitted_;
    WindowConsoleLine console_{host_,
                               [this](std::vector<ScriptEvent> events) { submitted_.push_back(std::move(events)); }};
};

// What was typed shows first, then what it caused: the events handed on, or the parser's message,
// a note of the sandbox's with no line number.
TEST_F(ConsolePanel, ATypedLineIsEchoedBeforeWhatItCauses) {
    console_.Take("sandbox ticker mate Win");
    console_.Take("sandbox ticker nobody Win");
    console_.Take("   ");
    const std::vector<std::string> lines = host_.ConsoleLines();
    // Two echoes and one message: the blank line is not even echoed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "> sandbox ticker mate Win");
    EXPECT_EQ(lines[1], "> sandbox ticker nobody Win");
    EXPECT_EQ(lines[2], "[sandbox] expected a player: self, mate, opponent or none, got \"nobody\"");
    ASSERT_EQ(submitted_.size(), 1u) << "a bad line and a blank one hand nothing on";
    ASSERT_EQ(submitted_[0].size(), 1u);
    EXPECT_EQ(submitted_[0][0].kind, ScriptEvent::Kind::Ticker);
}

// The line is the host's console, as in the game; script events follow the word "sandbox", and a
// message lists only what the window takes.
TEST(ConsoleLineParse, TakesTheGamesConsoleAndTheSandboxsEventsAfterOneWord) {
    using sandbox::app::ParseConsoleLine;
    struct Case {
        const char* typed;
        ScriptEvent::Kind kind;
        const char* text;
        const char* pluginName;
    };
    // Without a leading "sandbox" or "plugin" the whole line becomes the text of one console
    // event. A plug-in line is split into action and name: blanks in front are skipped and the
    // name keeps its capitals.
    const Case cases[] = {
        {"enableMMRStatDisplay 1", ScriptEvent::Kind::Console, "enableMMRStatDisplay 1", ""},
        {"togglemenu Stats/Veltrace", ScriptEvent::Kind::Console, "togglemenu Stats/Veltrace", ""},
        {"plugin load veltrace", ScriptEvent::Kind::Plugin, "load", "veltrace"},
        {"  plugin reload Veltrace", ScriptEvent::Kind::Plugin, "reload", "Veltrace"},
        {"sandbox join online 11", ScriptEvent::Kind::Join, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto parsed = ParseConsoleLine(c.typed);
        const auto* events = std::get_if<std::vector<ScriptEvent>>(&parsed);
        // The message after the assertion is evaluated only when it fails, which is when parsed
        // holds a string; std::get would throw if it held events.
        ASSERT_NE(events, nullptr) << std::get<std::string>(parsed);
        ASSERT_EQ(events->size(), 1u);
        EXPECT_EQ(events->front().kind, c.kind);
        EXPECT_EQ(events->front().text, c.text);
        EXPECT_EQ(events->front().pluginName, c.pluginName);
    }
    // Here said is only the start of the expected message, so a row may stop in mid-sentence, as
    // "(join," does.
    const struct {
        const char* typed;
        const char* said;
    } refused[] = {
        {"plugin load", "expected a plug-in name (e.g. veltrace)"},
        {"plugin start veltrace", "expected load, unload or reload, got \"start\""},
        {"sandbox timeline t.png 0 1", "\"timeline\" needs virtual time, which this run does not have; play it with"},
        {"sandbox dance",
         "expected an event (join, leave, ticker, rating, report, controller, pri, console, settings, "
         "wait, tick, menus, frame, screenshot, counters, summary, plugin), got \"dance\""},
        {"sandbox", "sandbox: expected an event after it (join,"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        const auto parsed = ParseConsoleLine(r.typed);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with said.
        EXPECT_EQ(std::get<std::string>(parsed).rfind(r.said, 0), 0u) << std::get<std::string>(parsed);
    }
}

// The rating key asks for a value: it becomes self's rating and a report, as the rating keys do.
TEST_F(ConsolePanel, ATypedRatingSetsSelfsRatingThenReports) {
    // Opens the panel and makes the next line taken count as a rating, not as console input.
    console_.AskRating();
    EXPECT_TRUE(console_.IsOpen());
    console_.Take("1500");
    ASSERT_EQ(submitted_.size(), 1u);
    ASSERT_EQ(submitted_[0].size(), 2u);
    // The rating comes before the report, so that the report finds the new value.
    EXPECT_EQ(submitted_[0][0].kind, ScriptEvent::Kind::Rating);
    EXPECT_EQ(submitted_[0][0].player, sandbox::app::ScriptPlayer::Self);
    EXPECT_DOUBLE_EQ(submitted_[0][0].number, 1500.0);
    EXPECT_FALSE(submitted_[0][0].playlist.has_value());
    EXPECT_EQ(submitted_[0][1].kind, ScriptEvent::Kind::Report);
    // The echo shows the script lines that the answer stands for, not the bare number typed.
    EXPECT_EQ(host_.ConsoleLines(), (std::vector<std::string>{"> rating self 1500", "> report"}));

    console_.AskRating();
    console_.Take("lots");
    // Still the one batch from the first answer: a refused rating hands on neither event.
    EXPECT_EQ(submitted_.size(), 1u);
    EXPECT_NE(host_.ConsoleLines().back().find("expected a rating from -1e9 to 1e9, got \"lots\""), std::string::npos);
    // Asked once: the next line is a script line again.
    console_.Take("sandbox leave");
    // The refused answer used up the question too; otherwise this line would have been refused as
    // a rating.
    ASSERT_EQ(submitted_.size(), 2u);
    EXPECT_EQ(submitted_[1][0].kind, ScriptEvent::Kind::Leave);
}

// A load failure's reason is long; every word of it must be on screen, wrapped at the panel's edge.
TEST_F(ConsolePanel, ALongLineIsWrappedWhole) {
    // Forty numbered words make the line too long for one row, and a lost or repeated word would
    // show in the comparison.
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
        // A row counts as a piece of the reason if it starts with the reason's opening or with one
        // of the numbered words. The first row must therefore reach as far as the numbered words:
        // a row starting with the path would be left out and the comparison would fail.
        if (text.rfind("Cannot load", 0) == 0 || text.rfind("word", 0) == 0) {
            // Wrapping drops the blank at which a row breaks, so one is put back between pieces:
            // "word7" and "word8 word9" join as "word7 word8 word9".
            joined += (joined.empty() ? "" : " ") + text;
            ++pieces;
        }
    }
    EXPECT_EQ(joined, reason);
    EXPECT_GT(pieces, 1u) << "wrapped onto several rows";
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "the last line"), drawn.end()) << "the newest line is in view";
}

}  // namespace
