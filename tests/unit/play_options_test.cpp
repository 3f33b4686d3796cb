/*
 * Checks how the arguments of `play` become options, a request for help or an error. The parser
 * returns one of these three as a variant, so each test first establishes which one it holds and
 * then reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "sandbox/stage/options.h"
#include "sandbox/game/display_size.h"

namespace {

using sandbox::app::OptionsError;
using sandbox::app::ParsePlayOptions;
using sandbox::app::PlayOptions;

// The script is the one argument without an option name and may stand anywhere among the others.
// The second parameter is the plug-in used unless --plugin replaces it.
TEST(PlayOptions, EveryOptionIsTakenAndDefaultsStandOtherwise) {
    const auto defaults = ParsePlayOptions({"s.vts"}, "lib.so");
    ASSERT_TRUE(std::holds_alternative<PlayOptions>(defaults));
    const auto& plain = std::get<PlayOptions>(defaults);
    EXPECT_EQ(plain.script, "s.vts");
    EXPECT_EQ(plain.plugin, "lib.so");
    EXPECT_TRUE(plain.dataFolder.empty());
    EXPECT_EQ(plain.outFolder, ".");
    EXPECT_EQ(plain.resolution, "1920x1080");
    EXPECT_FALSE(plain.realTime);

    const auto parsed = ParsePlayOptions({"--data", "d", "--plugin", "p.so", "s.vts", "--out", "o", "--resolution",
                                          "1280x720", "--real-time", "--log", "l.txt"},
                                         "lib.so");
    ASSERT_TRUE(std::holds_alternative<PlayOptions>(parsed));
    const auto& options = std::get<PlayOptions>(parsed);
    EXPECT_EQ(options.script, "s.vts");
    EXPECT_EQ(options.dataFolder, "d");
    EXPECT_EQ(options.plugin, "p.so");
    EXPECT_EQ(options.outFolder, "o");
    EXPECT_EQ(options.resolution, "1280x720");
    EXPECT_TRUE(options.realTime);
    EXPECT_EQ(options.logFile, "l.txt");
    EXPECT_TRUE(plain.logFile.empty());

    // Help wins even though a script is given, and it is an answer of its own, not an error.
    EXPECT_TRUE(std::holds_alternative<sandbox::app::HelpAsked>(ParsePlayOptions({"s.vts", "--help"}, "")));
}

// Options of `window` get a message of their own instead of being called unknown. An option at the
// end of the list lacks its value, and a lone "1280" is no size here.
TEST(PlayOptions, AWrongOptionSaysWhatWasExpected) {
    // The accepted range is taken from the function that words it, so this test need not change
    // with the limits.
    const std::string size = "--resolution needs " + sandbox::DisplaySizeExpected() + ", got ";
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{}, "play needs a SCRIPT"},
        {{"--real-time"}, "play needs a SCRIPT"},
        {{"s.vts", "t.vts"}, "one script at a time, got s.vts and t.vts"},
        {{"--fast", "s.vts"}, "unknown option --fast"},
        {{"s.vts", "--watch"}, "--watch is an option of `window`, not of `play`"},
        {{"s.vts", "--script", "t.vts"}, "--script is an option of `window`, not of `play`"},
        {{"s.vts", "--data"}, "--data needs a value"},
        {{"s.vts", "--plugin"}, "--plugin needs a value"},
        {{"s.vts", "--out"}, "--out needs a value"},
        {{"s.vts", "--resolution"}, "--resolution needs a value"},
        {{"s.vts", "--log"}, "--log needs a value"},
        {{"s.vts", "--resolution", "1280"}, size + "1280"},
        {{"s.vts", "--resolution", "0x720"}, size + "0x720"},
        {{"s.vts", "--resolution", "99999x720"}, size + "99999x720"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto parsed = ParsePlayOptions(c.args, "lib.so");
        // get_if gives null when the variant holds something else, so the ASSERT must come before
        // the message is read.
        const auto* error = std::get_if<OptionsError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->message, c.says);
    }
}

}  // namespace
