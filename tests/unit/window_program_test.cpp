#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_text.h"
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
        const std::string command = environment + " " + VELTRACE_SANDBOX_PROGRAM + " " + arguments + " >" +
                                    log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, veltrace::test::ReadFileText(log)};
    }

    veltrace::test::TemporaryFolder temporary_{"veltrace-window"};
    std::filesystem::path folder_ = temporary_.path();
};

TEST_F(WindowProgram, WithoutADisplayItSaysSoOnOneLineAndExitsWithFour) {
    const Outcome outcome = Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "window --out " + folder_.string());
    EXPECT_EQ(outcome.status, 4) << outcome.text;
    EXPECT_EQ(outcome.text,
              "veltrace-sandbox window: no display to open a window on (set DISPLAY, or run under xvfb-run)\n");
}

TEST_F(WindowProgram, AScriptErrorIsReportedBeforeAnyWindowOpens) {
    const auto script = folder_ / "bad.vts";
    std::ofstream(script) << "join online 13\nticker nobody Win\n";
    const Outcome outcome = Run("env -u DISPLAY -u WAYLAND_DISPLAY", "window --script " + script.string());
    EXPECT_EQ(outcome.status, 1) << outcome.text;
    EXPECT_NE(outcome.text.find(script.string() + ":2: "), std::string::npos) << outcome.text;
}

TEST_F(WindowProgram, HelpListsTheCommandItsOptionsAndKeysAndAWrongOptionSaysWhatWasExpected) {
    const Outcome program = Run("", "--help");
    EXPECT_EQ(program.status, 0);
    EXPECT_NE(program.text.find("veltrace-sandbox window [--script FILE]"), std::string::npos) << program.text;

    const Outcome window = Run("", "window --help");
    EXPECT_EQ(window.status, 0);
    for (const char* word : {"--script FILE", "--exit-after-script", "--data DIR", "--plugin PATH", "--out DIR",
                             "--resolution WxH", "Escape", "F2", "F6", "Example:", "Exit status:"}) {
        EXPECT_NE(window.text.find(word), std::string::npos) << word;
    }

    const Outcome wrong = Run("", "window --resolution wide");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.text.find("--resolution needs WIDTHxHEIGHT"), std::string::npos) << wrong.text;
    EXPECT_NE(wrong.text.find("Usage: veltrace-sandbox window"), std::string::npos) << wrong.text;
}

}  // namespace
