#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sandbox/frames/frame_image.h"
#include "support/file_text.h"
#include "support/golden_image.h"
#include "support/temporary_folder.h"

namespace {

// The program's exit status and what it wrote, run with the given environment in front.
struct Outcome {
    int status = -1;
    std::string text;
};

class WindowProgram : public ::testing::Test {
protected:
    Outcome Run(const std::string& environment, const std::string& arguments) const {
        const auto log = folder_ / "output.txt";
        const std::string command =
            environment + " " + VELTRACE_SANDBOX_PROGRAM + " " + arguments + " >" + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, veltrace::test::ReadFileText(log)};
    }

    // A virtual X server for the window. Its authority file is the test's own: xvfb-run's temporary
    // folder for one is sometimes not removable at its end, and it then fails the run with status 5.
    std::string UnderXvfb() const {
        return "env ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -f " +
               (folder_ / "Xauthority").string() + " -s \"-screen 0 1280x800x24\"";
    }

    veltrace::test::TemporaryFolder temporary_{"veltrace-window"};
    std::filesystem::path folder_ = temporary_.path();
};

TEST_F(WindowProgram, WithoutADisplayItSaysSoOnOneLineAndExitsWithFourLeavingNoFolder) {
    const auto made = folder_ / "made";
    const Outcome outcome =
        Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "window --out " + (made / "out").string());
    EXPECT_EQ(outcome.status, 4) << outcome.text;
    EXPECT_EQ(outcome.text,
              "veltrace-sandbox window: no display to open a window on (set DISPLAY, or run under xvfb-run)\n");
    EXPECT_FALSE(std::filesystem::exists(made));
}

// A misspelt event, and events only play has (they move virtual time), are refused when the script is
// read, before a window is asked for.
TEST_F(WindowProgram, AScriptErrorIsReportedBeforeAnyWindowOpens) {
    struct Case {
        const char* line;
        const char* said;
    };
    const Case cases[] = {
        {"ticker nobody Win", "expected a player"},
        {"timeline t.png 0 1", "\"timeline\" needs virtual time, which this run does not have; play it with"},
        {"animation a.gif 0 1 20", "\"animation\" needs virtual time, which this run does not have; play it with"},
    };
    for (const Case& c : cases) {
        const auto script = folder_ / "bad.vts";
        std::ofstream(script) << "join online 13\n" << c.line << "\n";
        const Outcome outcome = Run("env -u DISPLAY -u WAYLAND_DISPLAY", "window --script " + script.string());
        EXPECT_EQ(outcome.status, 1) << outcome.text;
        EXPECT_NE(outcome.text.find(script.string() + ":2: " + c.said), std::string::npos) << outcome.text;
    }
}

// A plug-in call the real host would crash on closes the window, as it would close the game, even
// with the window left to run on after its script.
TEST_F(WindowProgram, ACallTheRealHostWouldCrashOnClosesTheWindow) {
    const auto script = folder_ / "crash.vts";
    std::ofstream(script) << "join online 11\nticker none Win\nticker self Win\n";
    const Outcome outcome =
        Run("timeout 60 " + UnderXvfb(), "window --resolution 640x360 --out " + folder_.string() + " --script " +
                                             script.string() + " --plugin " + VELTRACE_TEST_UNGUARDED_TICKER_LIBRARY);
    const std::string crash = "GetTeamNum on an empty PriWrapper: the real host would crash here";
    EXPECT_EQ(outcome.status, 6) << outcome.text;
    EXPECT_NE(outcome.text.find("[sandbox] The game would have closed here: " + crash + "\n"), std::string::npos)
        << outcome.text;
    EXPECT_NE(
        outcome.text.find("veltrace-sandbox window: the game would have closed here under the real host: " + crash),
        std::string::npos)
        << outcome.text;
    EXPECT_EQ(outcome.text.find("> ticker self Win"), std::string::npos) << outcome.text;
}

TEST_F(WindowProgram, HelpListsTheCommandItsOptionsAndKeysAndAWrongOptionSaysWhatWasExpected) {
    const Outcome program = Run("", "--help");
    EXPECT_EQ(program.status, 0);
    EXPECT_NE(program.text.find("veltrace-sandbox window [--script FILE]"), std::string::npos) << program.text;

    const Outcome window = Run("", "window --help");
    EXPECT_EQ(window.status, 0);
    for (const char* word :
         {"--script FILE", "--exit-after-script", "--watch", "--data DIR", "--plugin PATH", "--out DIR",
          "--resolution WxH", "--log FILE", "--whole-window-screenshots", "Escape", "F2", "F6",
          "Example:", "Exit status:", "timeline and animation need virtual time", "first rating report shows"}) {
        EXPECT_NE(window.text.find(word), std::string::npos) << word;
    }

    const Outcome wrong = Run("", "window --resolution wide");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.text.find("--resolution needs WIDTHxHEIGHT"), std::string::npos) << wrong.text;
    // One line and where to read more, not the whole usage again.
    EXPECT_NE(wrong.text.find("(veltrace-sandbox window --help lists every option)"), std::string::npos) << wrong.text;
    EXPECT_EQ(wrong.text.find("Usage:"), std::string::npos) << wrong.text;
}

// A script ends `window --exit-after-script` with the status and error `play` gives it: the window
// stops at the first script error as play does, and a failed output still counts at the end.
TEST_F(WindowProgram, AScriptEndsTheWindowWithTheStatusPlayGivesIt) {
    const auto out = folder_ / "out";
    std::filesystem::create_directories(out);
    std::ofstream(out / "blocked") << "a file, not a folder";
    struct Case {
        const char* script;
        int status;
        const char* said;  // after "FILE:", on standard error
    };
    const Case cases[] = {
        {"join online 13\nreport\nscreenshot fine.png\n", 0, nullptr},
        {"join online 13\nticker nobody Win\n", 1, "2: expected a player"},
        {"console enableMMRStatDisplay 1\nconsole nosuchvar 1\nsummary never.txt\n", 1,
         "2: the host knows no console command or variable \"nosuchvar\""},
        {"rating self 1000\nsummary never.txt\n", 1, "1: a rating needs `in PLAYLIST`"},
        {"join online 13\nscreenshot blocked/shot.png\nsummary written.txt\n", 5, nullptr},
        {"screenshot blocked/shot.png\nconsole nosuchvar\n", 1, "2: the host knows no console command"},
    };
    const auto script = folder_ / "table.vts";
    const std::string window = UnderXvfb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::ofstream(script) << c.script;
        const Outcome played = Run("", "play " + script.string() + " --out " + out.string());
        const Outcome shown = Run(window, "window --script " + script.string() +
                                              " --exit-after-script --resolution 640x480 --out " + out.string());
        EXPECT_EQ(played.status, c.status) << played.text;
        EXPECT_EQ(shown.status, c.status) << shown.text;
        if (c.said != nullptr) {
            EXPECT_EQ(veltrace::test::CountIn(played.text, script.string() + ":" + c.said), 1u) << played.text;
            EXPECT_EQ(veltrace::test::CountIn(shown.text, script.string() + ":" + c.said), 1u) << shown.text;
        }
        EXPECT_FALSE(std::filesystem::exists(out / "never.txt")) << "nothing runs after a script error";
    }
}

// A script's screenshot is the game's view, as play's: the same pixels as play writes for the script,
// within the golden tolerance, with no hint bar over them. A match whose rating report came before its
// result starts no pop-ups, so nothing in the picture moves with the window's real time. With
// --whole-window-screenshots the hint bar is in the picture.
TEST_F(WindowProgram, AScreenshotIsTheGamesViewAsPlaysIs) {
    const auto script = folder_ / "match.vts";
    std::ofstream(script) << "console enableMMRStatDisplay 1\nrating self 1000 in 13\njoin online 13\nreport\n"
                             "tick\nticker self Win\ntick\nframe\nscreenshot shot.png\n";
    const auto played = folder_ / "played";
    const auto shown = folder_ / "shown";
    const auto whole = folder_ / "whole";
    const std::string options = " --resolution 640x360 --out ";
    const Outcome play = Run("", "play " + script.string() + options + played.string());
    ASSERT_EQ(play.status, 0) << play.text;
    const std::string window = UnderXvfb();
    const std::string exit = " --exit-after-script --script " + script.string();
    const Outcome game = Run(window, "window" + exit + options + shown.string());
    ASSERT_EQ(game.status, 0) << game.text;
    const Outcome all = Run(window, "window --whole-window-screenshots" + exit + options + whole.string());
    ASSERT_EQ(all.status, 0) << all.text;

    sandbox::frames::FrameImage expected = sandbox::frames::ReadPng(played / "shot.png");
    ASSERT_EQ(expected.width, 640);
    // The window's pictures are opaque, as it shows them; play's keep the alpha blending left at edges.
    for (std::size_t at = 3; at < expected.rgba.size(); at += 4) {
        expected.rgba[at] = 255;
    }
    veltrace::test::ExpectImagesAlike(sandbox::frames::ReadPng(shown / "shot.png"), expected, "window-game-view");
    const sandbox::frames::FrameImage wholeWindow = sandbox::frames::ReadPng(whole / "shot.png");
    ASSERT_EQ(wholeWindow.width, 640);
    // The hint bar's shade and text over the top left, where the game's view has the backdrop alone.
    int changed = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 200; ++x) {
            changed += wholeWindow.At(x, y) != expected.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 1000) << "the whole window shows the hint bar";
}

// Keys pressed in the window as a player presses them (xdotool under the test's Xvfb): a win, the
// screenshot key, then Escape. The window opens at its default size on a smaller screen and says so;
// Escape ends it with both tallies, and the log holds exactly what standard output showed.
TEST_F(WindowProgram, KeysThenEscapeEndTheWindowWithBothTalliesAndTheLogAsStandardOutput) {
    const auto script = folder_ / "keys.vts";
    std::ofstream(script) << "console enableMMRStatDisplay 1\nrating self 1000 in 13\njoin online 13\nreport\n";
    const auto out = folder_ / "out";
    const auto shown = folder_ / "shown.txt";
    const auto log = folder_ / "log.txt";
    const auto waitFor = [&](const std::string& text) {
        return "for i in $(seq 300); do grep -qF '" + text + "' " + shown.string() + " && break; sleep 0.1; done; ";
    };
    const auto keys = folder_ / "keys.sh";
    std::ofstream(keys) << std::string(VELTRACE_SANDBOX_PROGRAM) << " window --script " << script.string() << " --out "
                        << out.string() << " --log " << log.string() << " >" << shown.string() << " 2>"
                        << (folder_ / "errors.txt").string() << " & program=$!; " << waitFor("> report")
                        << "xdotool search --sync --name 'Veltrace sandbox' windowfocus --sync key w F12; "
                        << waitFor("screenshot: wrote")
                        << "xdotool search --name 'Veltrace sandbox' windowfocus --sync key Escape; "
                        << "wait $program; echo \"exit $?\" >>" << (folder_ / "status.txt").string() << "\n";
    const int ran = std::system(("timeout 90 " + UnderXvfb() + " sh " + keys.string()).c_str());
    ASSERT_EQ(ran, 0);
    const std::string text = veltrace::test::ReadFileText(shown);
    EXPECT_EQ(veltrace::test::ReadFileText(folder_ / "status.txt"), "exit 0\n")
        << text << veltrace::test::ReadFileText(folder_ / "errors.txt");
    EXPECT_NE(text.find("[sandbox] The window (1920x1080) is larger than the screen it opened on (1280x800 free)"),
              std::string::npos)
        << text;
    std::size_t at = 0;
    for (const char* line :
         {"> ticker self Win\n", "> screenshot window-1.png\n", "[sandbox] screenshot: wrote ",
          "> (Escape)\n== Counters\n", "sandbox simulated: wins 1, losses 0, streak 1, rating 1000\n",
          "plug-in shows (Stats/Veltrace): \"1w\" \"1\" \"0\" \"1000\"\n"}) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << text;
    }
    EXPECT_TRUE(std::filesystem::exists(out / "window-1.png"));
    EXPECT_EQ(veltrace::test::ReadFileText(log), text);
}

// The program's output line by line as it comes, and its exit status at the end.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& command) : pipe_(::popen((command + " 2>&1").c_str(), "r")) {}
    ~RunningProgram() { Finish(); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Reads up to and including the first line holding `text`; false at the end of the output.
    bool ReadPast(const std::string& text) {
        std::array<char, 4096> line{};
        while (pipe_ != nullptr && std::fgets(line.data(), static_cast<int>(line.size()), pipe_) != nullptr) {
            output_ += line.data();
            if (std::string(line.data()).find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    int Finish() {
        ReadPast(std::string(1, '\0'));  // no line holds a zero byte: reads to the end
        if (pipe_ != nullptr) {
            const int status = ::pclose(pipe_);
            pipe_ = nullptr;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return status_;
    }
    const std::string& Output() const { return output_; }

private:
    FILE* pipe_;
    std::string output_;
    int status_ = -1;
};

// Writes the bytes into the file in place, in `steps` parts, as a linker does. No pause between them:
// how long a writer may pause is the quiet period's business, tested on handed-in time
// (library_watch_test.cpp), where a loaded machine cannot stretch it.
void WriteInSteps(const std::filesystem::path& file, const std::string& bytes, int steps) {
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::size_t part = bytes.size() / static_cast<std::size_t>(steps) + 1;
    for (std::size_t at = 0; at < bytes.size(); at += part) {
        std::fwrite(bytes.data() + at, 1, std::min(part, bytes.size() - at), out);
        std::fflush(out);
    }
    std::fclose(out);
}

// A developer rebuilds the plug-in while `window --watch` runs: a first build that stops half-way is
// refused with its reason and leaves the window running; the next, written in several steps, is loaded
// once, whole, and draws with the settings of before while its counters start again.
TEST_F(WindowProgram, WatchLoadsARebuiltLibraryOnceWholeAndKeepsTheSettings) {
    const auto library = folder_ / "libveltrace.so";
    std::filesystem::copy_file(VELTRACE_PLUGIN_LIBRARY, library);
    const std::string build = veltrace::test::ReadFileText(VELTRACE_PLUGIN_LIBRARY);
    const auto script = folder_ / "rebuild.vts";
    std::ofstream(script) << "console enableMMRStatDisplay 1\nconsole MMRStatScale 30\nrating self 1000 in 13\n"
                             "join online 13\nreport\nticker self Win\nrating self 1012\nreport\nwait 0.5\n"
                             "counters\nwait 8\nleave\njoin online 13\nconsole MMRStatScale\nticker self Win\n"
                             "rating self 1020\nreport\nwait 1\ncounters\n";
    // SDL leaks libdbus's error state without a session bus (see tests/smoke/window_smoke.sh).
    RunningProgram window(UnderXvfb() + " " + std::string(VELTRACE_SANDBOX_PROGRAM) + " window --watch --plugin " +
                          library.string() + " --script " + script.string() +
                          " --exit-after-script --resolution 1280x720 --out " + folder_.string());
    ASSERT_TRUE(window.ReadPast("== Counters")) << window.Output();
    // Cut inside the code (the debug information after it is not loaded, and not needed).
    WriteInSteps(library, build.substr(0, build.size() / 8), 1);
    ASSERT_TRUE(window.ReadPast("[sandbox] Cannot load plug-in " + library.string())) << window.Output();
    WriteInSteps(library, build, 4);
    EXPECT_EQ(window.Finish(), 0) << window.Output();

    const std::string& output = window.Output();
    EXPECT_EQ(veltrace::test::CountIn(
                  output, "The plug-in library " + library.string() + " was replaced; loading the new build"),
              2u)
        << output;
    EXPECT_EQ(veltrace::test::CountIn(output, "[sandbox] Cannot load plug-in"), 1u) << output;
    const auto reloaded = output.rfind("[sandbox] Loaded plug-in Veltrace");
    ASSERT_NE(reloaded, std::string::npos) << output;
    EXPECT_EQ(veltrace::test::CountIn(output, "[sandbox] Loaded plug-in Veltrace"), 2u) << output;
    const std::string after = output.substr(reloaded);
    EXPECT_NE(after.find("MMRStatScale \"30\""), std::string::npos) << output;
    EXPECT_NE(after.find("sandbox simulated: wins 2,"), std::string::npos) << output;
    // The new object counts from its load: one win, with its pop-ups, where the sandbox played two.
    EXPECT_NE(after.find("plug-in shows (Stats/Veltrace): \"1w\" \"+1\" \"1\" \"+1\" \"0\" \"1020\""),
              std::string::npos)
        << output;
}

}  // namespace
