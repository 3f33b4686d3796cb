/*
 * Checks the path from a key press in the window to the script events it stands for, without
 * opening a window. KeyActionFor turns an SDL key code into a KeyAction, ScriptLinesFor turns the
 * action into script text, and ParseScript turns the text into events, so a key is judged by what
 * a script would do. EventsOf joins the last two steps for the tests. Two further checks cover the
 * hint line and the line given for a key that needs a plug-in.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sandbox/script/events.h"
#include "sandbox/window/keys.h"

namespace {

using sandbox::app::KeyAction;
using sandbox::app::ScriptEvent;
using sandbox::app::ScriptPlayer;

// Runs an action's script lines through the real parser. `rating` is what the rating keys count
// from, nullopt when there is none yet. A parse error fails the running test and gives an empty
// list, so callers check the size before they index.
std::vector<ScriptEvent> EventsOf(KeyAction action, std::optional<float> rating) {
    std::string text;
    for (const auto& line : sandbox::app::ScriptLinesFor(action, rating)) {
        // The parser takes one text: without the newline a rating and the report after it would
        // run together.
        text += line + '\n';
    }
    auto parsed = sandbox::app::ParseScript(text, "key");
    if (const auto* error = std::get_if<sandbox::app::ScriptError>(&parsed)) {
        ADD_FAILURE() << error->Describe();
        return {};
    }
    return std::get<std::vector<ScriptEvent>>(parsed);
}

TEST(WindowKeys, EachGameKeyMapsToItsActionAndOtherKeysToNone) {
    const struct {
        int key = 0;
        std::optional<KeyAction> action;
    } cases[] = {
        {SDLK_w, KeyAction::Win},
        {SDLK_l, KeyAction::Loss},
        {SDLK_m, KeyAction::MateWin},
        {SDLK_g, KeyAction::Goal},
        {SDLK_UP, KeyAction::RatingUp},
        {SDLK_KP_PLUS, KeyAction::RatingUp},
        {SDLK_DOWN, KeyAction::RatingDown},
        {SDLK_KP_MINUS, KeyAction::RatingDown},
        {SDLK_j, KeyAction::JoinRanked},
        {SDLK_x, KeyAction::Leave},
        {SDLK_a, std::nullopt},
        {SDLK_o, KeyAction::OverlayOn},
        {SDLK_ESCAPE, std::nullopt},
        {SDLK_F2, std::nullopt},
        {SDLK_F6, std::nullopt},
        {SDLK_RETURN, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sandbox::app::KeyActionFor(c.key, false), c.action) << "key " << c.key;
        // The second argument marks a key repeat: a key held down must act once, so even a mapped
        // key gives nothing here.
        EXPECT_EQ(sandbox::app::KeyActionFor(c.key, true), std::nullopt) << "held key " << c.key << " repeats";
    }
}

TEST(WindowKeys, TickerKeysBecomeTheTickersAScriptWouldFire) {
    // A loss has no event of its own: it is the opponent's Win ticker, so the Win and Loss rows
    // differ only in the player.
    const struct {
        KeyAction action;
        ScriptPlayer player;
        const char* event;
    } cases[] = {
        {KeyAction::Win, ScriptPlayer::Self, "Win"},
        {KeyAction::Loss, ScriptPlayer::Opponent, "Win"},
        {KeyAction::MateWin, ScriptPlayer::Mate, "Win"},
        {KeyAction::Goal, ScriptPlayer::Self, "Goal"},
    };
    for (const auto& c : cases) {
        const auto events = EventsOf(c.action, 1000.0f);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Ticker);
        EXPECT_EQ(events[0].player, c.player);
        EXPECT_EQ(events[0].text, c.event);
    }
}

TEST(WindowKeys, RatingKeysMoveSelfsRatingInTheCurrentPlaylistThenReport) {
    // The step is 12 either way: 1234.5 + 12 = 1246.5. With no rating the down key gives 988, so
    // the count starts from 1000.
    const struct {
        KeyAction action{};
        std::optional<float> rating;
        double expected = 0;
    } cases[] = {
        {KeyAction::RatingUp, 1000.0f, 1012.0},
        {KeyAction::RatingDown, 1000.0f, 988.0},
        {KeyAction::RatingUp, 1234.5f, 1246.5},
        {KeyAction::RatingDown, std::nullopt, 988.0},  // no rating yet: counted from the starting rating
    };
    for (const auto& c : cases) {
        const auto events = EventsOf(c.action, c.rating);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Rating);
        EXPECT_EQ(events[0].player, ScriptPlayer::Self);
        EXPECT_FALSE(events[0].playlist.has_value()) << "the current playlist, whichever it is";
        // The half in 1246.5 must survive the trip through script text; a rating rounded to 1246
        // would fail.
        EXPECT_DOUBLE_EQ(events[0].number, c.expected);
        EXPECT_EQ(events[1].kind, ScriptEvent::Kind::Report);
        EXPECT_EQ(events[1].player, ScriptPlayer::Self);
    }
}

TEST(WindowKeys, JoinKeyJoinsOnlineRankedAndLeaveKeyLeaves) {
    const auto join = EventsOf(KeyAction::JoinRanked, std::nullopt);
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0].kind, ScriptEvent::Kind::Join);
    EXPECT_TRUE(join[0].flag) << "online";
    // The playlist is optional, and an empty one compares unequal to 13, so this also checks that
    // it is set.
    EXPECT_EQ(join[0].playlist, 13);
    const auto leave = EventsOf(KeyAction::Leave, std::nullopt);
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_EQ(leave[0].kind, ScriptEvent::Kind::Leave);
}

TEST(WindowKeys, OverlayKeyTurnsTheVariableOnAndTheHintSaysWhatKeepsTheOverlayAway) {
    const auto on = EventsOf(KeyAction::OverlayOn, std::nullopt);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].kind, ScriptEvent::Kind::Console);
    EXPECT_EQ(on[0].text, "enableMMRStatDisplay 1");
    EXPECT_EQ(on[1].kind, ScriptEvent::Kind::Report);

    using sandbox::app::KeyHintState;
    // The state is filled by position. Judged by the lines they give, the flags are overlay on, in
    // an online game, plug-in loaded and watching for a build, so a new order of the struct's
    // members would change what the rows mean.
    const struct {
        KeyHintState state;
        const char* starts = nullptr;
    } cases[] = {
        {{false, true, true, false}, "Overlay off: O turns it on  |  W win"},
        {{true, false, true, false}, "Overlay shows in an online game: J joins one  |  W win"},
        {{true, true, true, false}, "W win"},
        // Without a plug-in there is no overlay to turn on: how to load one comes first.
        {{false, false, false, false}, "No plug-in loaded: F6 then plugin load loads it  |  W win"},
        {{false, true, false, true},
         "No plug-in loaded: waiting for a build that loads (--watch), or F6 then plugin load  |  W win"},
    };
    for (const auto& c : cases) {
        const std::string line = sandbox::app::KeyHintLine(c.state);
        EXPECT_TRUE(line.starts_with(c.starts)) << line;
    }
}

// O and F2 are the plug-in's; without one they say so instead of running a command nobody knows.
TEST(WindowKeys, KeysThatNeedThePluginSayWhyWithoutOne) {
    for (const int key : {SDLK_o, SDLK_F2}) {
        const auto line = sandbox::app::NoPluginKeyLine(key);
        ASSERT_TRUE(line.has_value()) << key;
        EXPECT_NE(line->find("no plug-in is loaded: plugin load on the F6 console line loads it"), std::string::npos)
            << *line;
    }
    // Both values can be dereferenced because the loop's ASSERT has ended the test if either was
    // empty.
    EXPECT_TRUE(sandbox::app::NoPluginKeyLine(SDLK_o)->starts_with("O "));
    EXPECT_TRUE(sandbox::app::NoPluginKeyLine(SDLK_F2)->starts_with("F2 "));
    // The game's own events, the rating key, the console and quitting work without a plug-in.
    for (const int key : {SDLK_w, SDLK_UP, SDLK_j, SDLK_r, SDLK_F6, SDLK_ESCAPE}) {
        EXPECT_FALSE(sandbox::app::NoPluginKeyLine(key).has_value()) << key;
    }
}

}  // namespace
