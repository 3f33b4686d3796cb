/*
 * Checks how text from the user becomes settings or events: the `window` command's arguments
 * through ParseWindowOptions, and a console line through ParseConsoleLine. Both return a variant,
 * so a test first checks which alternative it holds and only then reads it. The error alternative
 * carries a message, and the tests pin its wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "sandbox/window/console_line.h"
#include "sandbox/stage/options.h"

namespace {

using sandbox::app::OptionsError;
using sandbox::app::ParseWindowOptions;
using sandbox::app::WindowOptions;

TEST(WindowOptions, EveryOptionIsTakenAndDefaultsStandOtherwise) {
    // The second argument is the plug-in path used when no --plugin is given; in the full list
    // below, p.so replaces it.
    const auto defaults = ParseWindowOptions({}, "lib.so");
    ASSERT_TRUE(std::holds_alternative<WindowOptions>(defaults));
    const auto& plain = std::get<WindowOptions>(defaults);
    EXPECT_EQ(plain.plugin, "lib.so");
    EXPECT_TRUE(plain.script.empty());
    EXPECT_EQ(plain.resolution, "1920x1080");

    const auto parsed = ParseWindowOptions({"--script", "s.vts", "--exit-after-script", "--data", "d", "--plugin",
                                            "p.so", "--out", "o", "--resolution", "1280x720", "--log", "l.txt"},
                                           "lib.so");
    ASSERT_TRUE(std::holds_alternative<WindowOptions>(parsed));
    const auto& options = std::get<WindowOptions>(parsed);
    EXPECT_EQ(options.script, "s.vts");
    EXPECT_TRUE(options.exitAfterScript);
    EXPECT_EQ(options.dataFolder, "d");
    EXPECT_EQ(options.plugin, "p.so");
    EXPECT_EQ(options.outFolder, "o");
    EXPECT_EQ(options.resolution, "1280x720");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_EQ(options.logFile, "l.txt");

    // Help is an alternative of its own, neither options nor an error, and it is found even after
    // a valid option.
    EXPECT_TRUE(std::holds_alternative<sandbox::app::HelpAsked>(ParseWindowOptions({"--out", "o", "--help"}, "")));
}

TEST(WindowOptions, AWrongOptionSaysWhatWasExpected) {
    // `says` need only occur somewhere in the message. The resolutions fail for a missing height,
    // a zero width, a third part and a width that is too large; the last row fails because its
    // option depends on another. `args` must not be empty, since a failure prints args[0].
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"--real-time"}, "--real-time is an option of `play`, not of `window`"},
        {{"session.vts"}, "use --script session.vts"},
        {{"--script"}, "--script needs a value"},
        {{"--resolution", "1280"}, "WIDTHxHEIGHT"},
        {{"--resolution", "0x720"}, "WIDTHxHEIGHT"},
        {{"--resolution", "1280x720x2"}, "WIDTHxHEIGHT"},
        {{"--resolution", "99999x720"}, "WIDTHxHEIGHT"},
        {{"--exit-after-script"}, "--exit-after-script needs --script FILE"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseWindowOptions(c.args, "lib.so");
        const auto* error = std::get_if<OptionsError>(&parsed);
        ASSERT_NE(error, nullptr) << c.args[0];
        EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    }
}

TEST(WindowConsoleLine, ALineParsesAsOneScriptLineOrGivesTheParsersMessage) {
    const auto good = sandbox::app::ParseConsoleLine("sandbox ticker mate Win");
    const auto* events = std::get_if<std::vector<sandbox::app::ScriptEvent>>(&good);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ((*events)[0].kind, sandbox::app::ScriptEvent::Kind::Ticker);

    // Blank text and a comment count as success with no events, not as an error.
    for (const char* nothing : {"", "   ", "# a note"}) {
        const auto parsed = sandbox::app::ParseConsoleLine(nothing);
        ASSERT_TRUE(std::holds_alternative<std::vector<sandbox::app::ScriptEvent>>(parsed)) << nothing;
        EXPECT_TRUE(std::get<std::vector<sandbox::app::ScriptEvent>>(parsed).empty()) << nothing;
    }

    const auto bad = sandbox::app::ParseConsoleLine("sandbox ticker nobody Win");
    const auto* message = std::get_if<std::string>(&bad);
    ASSERT_NE(message, nullptr);
    // rfind from position 0 can match only at the very start, so a file name or line number before
    // the message fails this.
    EXPECT_EQ(message->rfind("expected a player", 0), 0u) << "no line number: " << *message;

    // Only the first line of pasted text is taken: a second line cannot slip in another event.
    const auto pasted = sandbox::app::ParseConsoleLine("sandbox leave\nsandbox ticker self Win");
    ASSERT_TRUE(std::holds_alternative<std::vector<sandbox::app::ScriptEvent>>(pasted));
    EXPECT_EQ(std::get<std::vector<sandbox::app::ScriptEvent>>(pasted).size(), 1u);
}

}  // namespace
