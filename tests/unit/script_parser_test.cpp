/*
 * Feeds script texts to the parser and checks the two things it can return in its variant: the
 * list of events, or one error that stops the script. Well-formed scripts are checked field by
 * field, since the meaning of number, text, times and flag depends on the kind of event. Broken
 * ones are checked against the whole error text, so any change to that wording has to be made here
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "sandbox/script/events.h"

namespace {

using sandbox::app::ParseScript;
using sandbox::app::ScriptError;
using sandbox::app::ScriptEvent;
using sandbox::app::ScriptPlayer;

TEST(ScriptParser, ReadsEveryEventSkippingCommentsAndBlankLines) {
    // The lines vary in form on purpose: a CRLF end, leading blanks, a quoted word with a blank at
    // its end, and several blanks after a keyword.
    const auto parsed = ParseScript(
        "# a match\n"
        "\n"
        "join online 11\r\n"
        "   ticker none \"Win \"\n"
        "ticker mate Win\n"
        "rating opponent 1012.5 in 13\n"
        "join offline none\n"
        "console   togglemenu Stats/Veltrace\n"
        "settings slider 20\n"
        "wait 4.5\n"
        "frame 3\n"
        "timeline strip.png 0 0.5 0.5 5.1\n"
        "menus next-tick\n"
        "animation shots/pop-ups.gif 0.5 5.5 20\n"
        "plugin reload\n",
        "match.vts");
    // The streamed message is evaluated only on failure, so std::get<ScriptError> is not reached
    // when the variant holds events.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(parsed)) << std::get<ScriptError>(parsed).Describe();
    const auto& events = std::get<std::vector<ScriptEvent>>(parsed);
    // Fifteen lines less the comment and the blank one. The ASSERT keeps the indexing below within
    // range.
    ASSERT_EQ(events.size(), 13u);
    EXPECT_EQ(events[11].kind, ScriptEvent::Kind::Animation);
    EXPECT_EQ(events[11].text, "shots/pop-ups.gif");
    // Start and end go into times, while the rate, the last value on the line, goes into number.
    EXPECT_EQ(events[11].times, (std::vector<double>{0.5, 5.5}));
    EXPECT_EQ(events[11].number, 20.0);
    EXPECT_EQ(events[12].kind, ScriptEvent::Kind::Plugin);
    EXPECT_EQ(events[12].text, "reload");
    EXPECT_EQ(events[10].kind, ScriptEvent::Kind::MenuTiming);
    EXPECT_TRUE(events[10].flag);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Join);
    EXPECT_TRUE(events[0].flag);
    EXPECT_EQ(events[0].playlist, 11);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].player, ScriptPlayer::None);
    // Quotes keep the blank at the end of the word, which would otherwise be dropped as a
    // separator.
    EXPECT_EQ(events[1].text, "Win ");
    EXPECT_EQ(events[2].player, ScriptPlayer::Mate);
    EXPECT_EQ(events[3].player, ScriptPlayer::Opponent);
    EXPECT_EQ(events[3].number, 1012.5);
    EXPECT_EQ(events[3].playlist, 13);
    EXPECT_FALSE(events[4].flag);
    // The word none leaves the optional empty, so it can't be mistaken for a playlist with the id
    // 0.
    EXPECT_FALSE(events[4].playlist.has_value());
    // The blanks after the keyword go, but the rest of the line stays one text with its inner
    // blank, as a console line has its own syntax.
    EXPECT_EQ(events[5].text, "togglemenu Stats/Veltrace");
    EXPECT_EQ(events[6].kind, ScriptEvent::Kind::SettingsSlider);
    EXPECT_EQ(events[6].number, 20.0);
    EXPECT_EQ(events[7].number, 4.5);
    EXPECT_EQ(events[8].count, 3);
    EXPECT_EQ(events[9].text, "strip.png");
    // Equal neighbours are allowed: each moment only must not come before the previous one, so 0.5
    // may stand twice.
    EXPECT_EQ(events[9].times, (std::vector<double>{0.0, 0.5, 0.5, 5.1}));
}

TEST(ScriptParser, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    struct Case {
        const char* line;
        const char* message;
    };
    // A message ends in "got" and the offending word if there is one, and leaves that out when the
    // line stops too early. Some rows sit on an edge: .png has an ending but no name before it,
    // strip.PNG differs only in case, 1e400 is too large for a double and gets its own wording,
    // nan reads as a number yet lies in no range, and the last timeline lists 0 to 32, which is 33
    // moments and one too many.
    const std::vector<Case> cases = {
        {"dance",
         "expected an event (join, leave, ticker, rating, report, controller, pri, console, settings, wait, "
         "tick, menus, frame, screenshot, timeline, animation, counters, summary, plugin), got \"dance\""},
        {"menus later", "expected at-once or next-tick, got \"later\""},
        {"animation a.png 0 1 20", "expected a file name for the animation ending in .gif, got \"a.png\""},
        {"screenshot shot.jpg", "expected a file name for the screenshot ending in .png, got \"shot.jpg\""},
        {"screenshot .png", "expected a file name for the screenshot ending in .png, got \".png\""},
        {"timeline strip.PNG 0 1", "expected a file name for the timeline ending in .png, got \"strip.PNG\""},
        {"animation a.gif 2 1 20", "expected an end in seconds from the start to 3600, got \"1\""},
        {"animation a.gif 0 1 60", "expected a rate in frames a second from 1 to 50, got \"60\""},
        {"animation a.gif 0 1", "expected a rate in frames a second from 1 to 50"},
        {"plugin restart", "expected load, unload or reload, got \"restart\""},
        {"timeline strip.png", "expected moments in seconds from 0 to 3600, each not before the one before"},
        {"timeline strip.png 1 0.5",
         "expected moments in seconds from 0 to 3600, each not before the one before, "
         "got \"0.5\""},
        {"summary", "expected a file name for the summary"},
        {"ticker bob Win", "expected a player: self, mate, opponent or none, got \"bob\""},
        {"ticker self", "expected a stat event name (in double quotes if it holds blanks)"},
        {"ticker self Win now", "expected the end of the line, got \"now\""},
        {"ticker self \"Win", "expected a closing double quote"},
        {"join online", "expected a playlist id (a whole number) or none"},
        {"join sideways 11", "expected online or offline, got \"sideways\""},
        {"join online 1.5", "expected a playlist id (a whole number) or none, got \"1.5\""},
        {"rating self 1000 on 11", "expected \"in PLAYLIST\" or the end of the line, got \"on\""},
        {"rating self lots", "expected a rating from -1e9 to 1e9, got \"lots\""},
        {"rating self 2147483647", "expected a rating from -1e9 to 1e9, got \"2147483647\""},
        {"settings slider 1e400", "expected a slider value from -1e9 to 1e9, got \"1e400\", which is out of range"},
        {"plugin load veltrace now", "expected the end of the line, got \"now\""},
        {"console plugin load", "expected a plug-in name (e.g. veltrace)"},
        {"wait -1", "expected a number of seconds from 0 to 86400, got \"-1\""},
        {"wait nan", "expected a number of seconds from 0 to 86400, got \"nan\""},
        {"frame 0", "expected a frame count from 1 to 10000, got \"0\""},
        {"controller lose", "expected remove or restore, got \"lose\""},
        {"settings slider", "expected a slider value from -1e9 to 1e9"},
        {"console", "expected a console line after \"console\""},
        {"leave now", "expected the end of the line, got \"now\""},
        {"summary ../victim.txt",
         "expected a file name for the summary inside the output folder (no absolute path, "
         "no ..), got \"../victim.txt\""},
        {"screenshot /tmp/a.png",
         "expected a file name for the screenshot inside the output folder (no absolute "
         "path, no ..), got \"/tmp/a.png\""},
        {"timeline shots/../../t.png 0",
         "expected a file name for the timeline inside the output folder (no "
         "absolute path, no ..), got \"shots/../../t.png\""},
        {"timeline t.png 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32",
         "expected at most 32 moments, got more"},
    };
    for (const auto& bad : cases) {
        const auto parsed = ParseScript(std::string("# fine\njoin online 11\n") + bad.line + "\nleave\n", "s.vts");
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << bad.line;
        // The full text is compared, with file, line and message, as this is what a user gets to
        // see.
        EXPECT_EQ(std::get<ScriptError>(parsed).Describe(), std::string("s.vts:3: ") + bad.message);
    }
}

// Inside double quotes a backslash keeps the next quote or backslash as part of the word.
TEST(ScriptParser, EscapedQuotesAndBackslashesStayInAQuotedWord) {
    struct Case {
        const char* word;
        const char* read;
    };
    // Raw strings, so the backslashes stand here just as they would in a script file. In the last
    // row the pair reads as one backslash and the quote after it closes the word; taken singly,
    // the second backslash would escape that quote and leave the word open.
    const std::vector<Case> cases = {
        {R"("say \"hi\" now")", R"(say "hi" now)"},
        {R"("\"\"")", R"("")"},
        {R"("back\\slash")", R"(back\slash)"},
        {R"("ends in \\")", R"(ends in \)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const auto parsed = ParseScript(std::string("ticker self ") + c.word + "\n", "s.vts");
        ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(parsed))
            << std::get<ScriptError>(parsed).Describe();
        EXPECT_EQ(std::get<std::vector<ScriptEvent>>(parsed).at(0).text, c.read);
    }
    // The only quote after Win is escaped, so the word runs to the end of the text, which here has
    // no line end either.
    const auto unclosed = ParseScript(R"(ticker self "Win\")", "s.vts");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(unclosed)) << "an escaped quote does not close the word";
    EXPECT_EQ(std::get<ScriptError>(unclosed).Describe(), "s.vts:1: expected a closing double quote");
}

// Files saved on Windows or old Macs: a byte-order mark, CRLF or lone CR line ends read like plain text.
TEST(ScriptParser, ByteOrderMarkAndEveryLineEndReadAsPlainText) {
    for (const char* text :
         {"\xEF\xBB\xBFjoin online 11\r\n\r\nscreenshot shots/a.png\r\n",
          "\xEF\xBB\xBFjoin online 11\r\rscreenshot shots/a.png\r", "join online 11\n\nscreenshot shots/a.png"}) {
        const auto parsed = ParseScript(text, "s.vts");
        ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(parsed))
            << std::get<ScriptError>(parsed).Describe();
        const auto& events = std::get<std::vector<ScriptEvent>>(parsed);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].playlist, 11);
        EXPECT_EQ(events[1].line, 3);
        EXPECT_EQ(events[1].text, "shots/a.png");
    }
}

}  // namespace
