/*
 * Runs the sandbox program as a separate process and judges it by exit status, printed text and
 * the files it leaves. The tests write a script into a temporary folder and pass its path on the
 * command line; RunProgram then starts the program through a shell and collects the chosen streams
 * until it ends. Tests that must stop the program midway use fork and exec instead, since they
 * need its process number to signal it. Statuses are compared exactly: 0 for success, 1 for a
 * script that fails, 2 for bad usage, 3 for a plug-in that will not load, 5 for unwritten outputs
 * and 6 for a simulated crash.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "sandbox/stage/data_folder.h"
#include "sandbox/script/events.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

namespace {

struct ProgramRun {
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally, which matches
    // no status the tests expect.
    int status = -1;
    std::string output;  // stdout and stderr together, or stderr alone
};

// Picks the streams that reach the pipe, so a test can prove on which one a message was printed.
enum class Shown { Everything, ErrorsOnly, OutputOnly };

ProgramRun RunProgram(const std::string& arguments, Shown shown = Shown::Everything) {
    ProgramRun run;
    // The shell applies redirections from left to right: "2>&1 >/dev/null" first points standard
    // error at the pipe and then drops standard output. Swapped, both would be dropped. The
    // arguments are pasted in unquoted, so a path in them must not contain blanks or shell
    // characters.
    const std::string command = std::string(VELTRACE_SANDBOX_PROGRAM) + " " + arguments +
                                (shown == Shown::Everything   ? " 2>&1"
                                 : shown == Shown::ErrorsOnly ? " 2>&1 >/dev/null"
                                                              : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0 at the end of the stream. Draining the pipe before pclose
    // matters, because a program with more output than the pipe holds would block while pclose
    // waits for it.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code, so it has to be unpacked: an exit with 2
    // arrives as 512 on Linux.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SandboxProgram : public ::testing::Test {
protected:
    // Writes the text to a file in the test's folder and returns its path. A second call with the
    // same name replaces the first text, so tests that need two scripts at once give them
    // different names. The stream is a temporary, so the file is flushed and closed before the
    // path is returned.
    std::string Script(const std::string& text, const std::string& name = "session.vts") {
        const auto file = folder_ / name;
        std::ofstream(file) << text;
        return file.string();
    }

    // Makes a file of 16 * 1024 * 1024 + 1 = 16777217 bytes, one over the limit. It begins with a
    // valid line, so its size is the reason to refuse it.
    std::string Oversized() {
        const auto file = folder_ / "huge.vts";
        std::ofstream(file) << "leave\n";
        std::filesystem::resize_file(file, 16u * 1024u * 1024u + 1u);
        return file.string();
    }

    veltrace::test::TemporaryFolder temporary_{"veltrace-program"};
    // Initialised from temporary_, so it has to be declared after it: members are built in
    // declaration order.
    std::filesystem::path folder_ = temporary_.path();
};

TEST_F(SandboxProgram, PlaysAScriptAndPrintsBothTalliesWithTheConsole) {
    // One game is lost: the opponent's Win after a rating of 1000, then a report of 990, gives
    // losses 1 and rating 990. The ticker after "controller remove" makes the plug-in print its
    // null controller line.
    const ProgramRun run = RunProgram("play " + Script("console enableMMRStatDisplay 1\n"
                                                       "rating self 1000 in 11\n"
                                                       "join online 11\n"
                                                       "ticker opponent Win\n"
                                                       "rating self 990\n"
                                                       "report\n"
                                                       "tick\n"
                                                       "controller remove\n"
                                                       "ticker self Goal\n"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("> ticker opponent Win\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[console] Null controller\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("sandbox simulated: wins 0, losses 1, streak 0, rating 990\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("plug-in shows (Stats/Veltrace): "), std::string::npos) << run.output;
    // Each line says what it counts, so that figures that differ do not read as a fault.
    EXPECT_NE(run.output.find("the first \"Win\" ticker of a game decides it"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("counts a result at a \"Win\" ticker and no other until the next rating report"),
              std::string::npos)
        << run.output;
}

// Every failure is said on standard error alone, with the exit status the usage text gives.
TEST_F(SandboxProgram, FailuresExitNonZeroWithAClearMessage) {
    // The unknown player stands on the second line, which is why the expected message carries
    // ":2:". The same file later serves as a --plugin that is not a library.
    const std::string script = Script("join online 11\nticker someone Win\n");
    const std::string unknown =
        Script("console enableMMRStatDisplay 1\nconsole nosuchvar 1\nscreenshot late.png\n", "unknown.vts");
    const std::string timeline = Script("join online 11\ntimeline t.png 0 1\n", "timeline.vts");
    // A plain file, used below both as an output folder and as the parent of one; the two are
    // refused with different messages.
    std::ofstream(folder_ / "a-file") << "not a folder";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Each row holds the arguments, the exit status and a part of the message. The rows that write
    // short.vts write the same text, so rewriting it while the table is built changes nothing.
    const Case cases[] = {
        {"play " + script, 1, script + ":2: expected a player: self, mate, opponent or none, got \"someone\""},
        {"play " + (folder_ / "missing.vts").string(), 1, "missing.vts: cannot read the script: No such file"},
        {"play " + folder_.string(), 1, "cannot read the script: it is a folder"},
        {"play /dev/zero", 1, "/dev/zero: cannot read the script: it is a device"},
        {"play " + Oversized(), 1, "cannot read the script: it is larger than the limit of 16 MiB"},
        {"play " + Script("leave\n", "short.vts") + " --plugin " + script, 3, "the plug-in could not be loaded: "},
        {"play " + Script("leave\n", "short.vts") + " --plugin /etc/passwd", 3, "invalid ELF header"},
        {"play " + Script("leave\n", "short.vts") + " --plugin " + (folder_ / "none.so").string(), 3,
         "none.so: the plug-in could not be loaded: no such file"},
        {"play", 2, "play needs a SCRIPT"},
        {"play x.vts --fast", 2, "unknown option --fast"},
        {"play x.vts --resolution -5x-5", 2, "--resolution needs WIDTHxHEIGHT, each a whole number from 1 to 8192"},
        {"play x.vts --resolution 16385x10", 2, "got 16385x10"},
        {"dance", 2, "unknown command dance"},
        {"play " + unknown + " --out " + (folder_ / "unknown-out").string(), 1,
         unknown + ":2: the host knows no console command or variable \"nosuchvar\""},
        {"play " + timeline + " --real-time", 1,
         timeline + ":2: \"timeline\" needs virtual time, which this run does not have; leave out --real-time"},
        {"play " + Script("leave\n", "short.vts") + " --out " + (folder_ / "a-file").string(), 2, "is not a folder"},
        {"play " + Script("leave\n", "short.vts") + " --out " + (folder_ / "a-file" / "inside").string(), 2,
         "cannot be made into a folder: Not a directory"},
        {"window --out " + (folder_ / "a-file").string(), 2, "is not a folder"},
    };
    for (const auto& failing : cases) {
        // With standard output thrown away, a message found here must have come through standard
        // error.
        const ProgramRun run = RunProgram(failing.arguments, Shown::ErrorsOnly);
        EXPECT_EQ(run.status, failing.status) << failing.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(failing.message), std::string::npos) << failing.arguments << "\n" << run.output;
    }
}

// A plug-in call the real host would crash on ends the run at its line, whatever the plug-in catches;
// the plug-in itself leaves a ticker without a player alone.
TEST_F(SandboxProgram, ACallTheRealHostWouldCrashOnEndsTheRunAtItsLine) {
    const std::string script = Script("join online 11\nticker mate Win\nticker none Win\nticker self Win\n");
    const ProgramRun unguarded = RunProgram("play " + script + " --plugin " + VELTRACE_TEST_UNGUARDED_TICKER_LIBRARY +
                                            " --out " + folder_.string());
    EXPECT_EQ(unguarded.status, 6) << unguarded.output;
    const std::string crash = "GetTeamNum on an empty PriWrapper: the real host would crash here";
    EXPECT_NE(unguarded.output.find("[console] team 0\n"), std::string::npos) << unguarded.output;
    // The crash is reported twice: once as a sandbox console line, and below with the script's
    // path and line.
    EXPECT_NE(unguarded.output.find("[sandbox] The game would have closed here: " + crash + "\n"), std::string::npos)
        << unguarded.output;
    EXPECT_NE(
        unguarded.output.find(script + ":3: the game would have closed here under the real host: " + crash + "\n"),
        std::string::npos)
        << unguarded.output;
    EXPECT_EQ(unguarded.output.find("caught"), std::string::npos) << unguarded.output;
    EXPECT_EQ(unguarded.output.find("> ticker self Win"), std::string::npos) << "the run went on after the crash";

    // The same script without --plugin gets past the ticker without a player, and the one win
    // comes from the last line.
    const ProgramRun veltrace = RunProgram("play " + script + " --out " + folder_.string());
    EXPECT_EQ(veltrace.status, 0) << veltrace.output;
    EXPECT_NE(veltrace.output.find("sandbox simulated: wins 1, losses 0, streak 1"), std::string::npos)
        << veltrace.output;
}

TEST_F(SandboxProgram, HelpListsEveryOptionAndEventWithAnExample) {
    const ProgramRun run = RunProgram("play --help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--data", "--plugin", "--out", "--resolution", "--real-time", "--log FILE"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
    // The expected texts come from the program's own event table, so an event added there but left
    // out of the help fails this test.
    for (const auto& event : sandbox::app::ScriptEventsHelp()) {
        EXPECT_NE(run.output.find(event.syntax), std::string::npos) << event.syntax;
        EXPECT_NE(run.output.find(std::string("e.g. ") + event.example), std::string::npos) << event.example;
    }
    for (const char* held : {"Veltrace/", "fonts/", "cfg/config.cfg", "given the bundled icons and font"}) {
        EXPECT_NE(run.output.find(held), std::string::npos) << held;
    }
    EXPECT_EQ(RunProgram("--help").status, 0);
}

TEST_F(SandboxProgram, AnOutputThatCannotBeWrittenIsNamedLeftOutOfTheSummaryAndFailsTheRun) {
    const auto out = folder_ / "out";
    // A folder where a file should go: the rename over it fails with the system's reason.
    std::filesystem::create_directories(out / "taken.png");
    // Both blocked outputs are non-empty names taken by folders, one for a screenshot and one for
    // a timeline, so each kind of writer meets the failure.
    std::filesystem::create_directories(out / "strip.png");
    const ProgramRun run = RunProgram("play " +
                                      Script("screenshot taken.png\n"
                                             "timeline strip.png 0 1\n"
                                             "screenshot shots/fine.png\n"
                                             "summary summary.txt\n") +
                                      " --out " + out.string());
    // The script plays to its end despite the failures: the later picture and the summary are
    // still written, and only the exit status tells of the loss.
    EXPECT_EQ(run.status, 5) << run.output;
    EXPECT_NE(run.output.find("[sandbox] screenshot: cannot write " + (out / "taken.png").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[sandbox] timeline: cannot write " + (out / "strip.png").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Is a directory"), std::string::npos) << run.output;
    // The script file and the blocking folders are still there, so a second run fails alike. This
    // time only standard error is kept, to check the closing list with its count of 2 and the
    // script line of the first failure.
    const ProgramRun errors =
        RunProgram("play " + (folder_ / "session.vts").string() + " --out " + out.string(), Shown::ErrorsOnly);
    EXPECT_NE(errors.output.find("veltrace-sandbox: 2 output(s) could not be written:\n  " +
                                 (folder_ / "session.vts").string() + ":1: screenshot: cannot write " +
                                 (out / "taken.png").string()),
              std::string::npos)
        << errors.output;
    const std::string text = veltrace::test::ReadFileText(out / "summary.txt");
    // The name directly after the colon and the line end after it show that neither failed picture
    // is listed.
    EXPECT_NE(text.find("pictures written: shots/fine.png\n"), std::string::npos) << text;

    // A folder inside the output folder that links elsewhere does not carry a write out of it.
    const auto elsewhere = folder_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, out / "link");
    // The path link/a.png looks as if it lies inside the output folder, but the link resolves to a
    // folder beside it. The run must notice this after following links, not from the text of the
    // path.
    const ProgramRun linked = RunProgram("play " + Script("screenshot link/a.png\nsummary link/s.txt\n", "linked.vts") +
                                         " --out " + out.string());
    EXPECT_EQ(linked.status, 5) << linked.output;
    EXPECT_NE(linked.output.find("[sandbox] summary: cannot write " + (out / "link" / "s.txt").string() +
                                 ": it leads outside the output folder"),
              std::string::npos)
        << linked.output;
    // An error message alone would not prove that nothing was written, so the link's target is
    // looked at as well.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// Stopped from outside, the program still removes the temporary data folder it made.
TEST_F(SandboxProgram, InterruptedRunRemovesItsTemporaryDataFolder) {
    // 2000 long frames keep the program busy well past the moment the signal is sent.
    std::string longScript;
    for (int line = 0; line < 2000; ++line) {
        longScript += "frame 10000\n";
    }
    const std::string script = Script(longScript);
    // A fresh child is started for each signal, as the first one ends its child.
    for (const int stop : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(stop);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Only async-signal-light work is done between fork and exec. If exec fails, _exit ends
        // the copy at once, so it does not carry on running the remaining tests.
        if (child == 0) {
            ::freopen("/dev/null", "w", stdout);
            ::execl(VELTRACE_SANDBOX_PROGRAM, VELTRACE_SANDBOX_PROGRAM, "play", script.c_str(), "--out",
                    folder_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The child's folder carries its process number; it holds the icons once the session is under way.
        const std::string named = "veltrace-sandbox-" + std::to_string(child) + "-";
        std::filesystem::path data;
        // Polls for the last sign of set-up, an icon in the folder, for at most 500 waits of 10
        // ms, about five seconds. A signal sent sooner could arrive before there was a folder to
        // remove.
        for (int wait = 0; wait < 500 && !std::filesystem::exists(data / "Veltrace" / "mmr-RL-icon.png"); ++wait) {
            ::usleep(10'000);
            for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
                if (entry.path().filename().string().starts_with(named)) {
                    data = entry.path();
                }
            }
        }
        ASSERT_FALSE(data.empty()) << "no folder " << named << "*";
        ::kill(child, stop);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The program must die from the signal itself, not exit with a code of its own, so that
        // whoever started it can tell it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << status;
        EXPECT_FALSE(std::filesystem::exists(data)) << data;
    }
}

// A user who keeps a data folder between runs starts with a new one: it gets the icons, once.
TEST_F(SandboxProgram, NewDataFolderIsGivenTheBundledIconsOnce) {
    const auto data = folder_ / "my-data";
    // The very same command is run twice; the only difference is that the second run finds the
    // folder filled by the first.
    const std::string play =
        "play " + Script("join online 11\n") + " --out " + (folder_ / "out").string() + " --data " + data.string();
    const std::string said = "[sandbox] The data folder " + data.string() +
                             " had no Veltrace folder; installed the "
                             "bundled overlay icons into " +
                             (data / "Veltrace").string() + " and the font into " + (data / "fonts").string();
    const ProgramRun first = RunProgram(play);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find(said), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("could not be loaded"), std::string::npos) << first.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "Veltrace" / "mmr-RL-icon.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "fonts" / "UAV-OSD-Sans-Mono.ttf"));
    // FAIL is what the plug-in prints when its font cannot be loaded, so its absence shows that
    // the installed font was found.
    EXPECT_EQ(first.output.find("FAIL"), std::string::npos) << first.output;
    const ProgramRun second = RunProgram(play);
    // The Veltrace folder now exists, so there is nothing to install and nothing to announce.
    EXPECT_EQ(second.output.find("had no Veltrace folder"), std::string::npos) << second.output;
}

// What a data folder lacks is said once at the start.
TEST_F(SandboxProgram, DataFolderProblemsAreNamedAtTheStart) {
    // The folder holds one icon of four, so exactly the other three must be named. Because
    // Veltrace exists already, the bundled icons are not filled in.
    const auto partial = folder_ / "partial";
    std::filesystem::create_directories(partial / "Veltrace");
    std::filesystem::copy_file(std::filesystem::path(VELTRACE_SOURCE_DIR) / "assets" / "win-RL-icon.png",
                               partial / "Veltrace" / "win-RL-icon.png");
    const std::string script = Script("console enableMMRStatDisplay 1\njoin online 11\nreport\n");
    const ProgramRun run =
        RunProgram("play " + script + " --out " + (folder_ / "out").string() + " --data " + partial.string());
    // Missing icons are a notice, not a failure: the run still ends with 0.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(veltrace::test::CountIn(run.output, (partial / "Veltrace").string() +
                                                      " lacks streak-RL-icon.png, loss-RL-icon.png, mmr-RL-icon.png; "
                                                      "the overlay does not draw a row whose icon is missing"),
              1u)
        << run.output;
}

// --data and --out are refused alike, before anything plays, when they cannot be folders; a folder that
// is not there yet is made, and the run says so.
TEST_F(SandboxProgram, DataAndOutFoldersAreRefusedAlikeAndMadeWithAWord) {
    const auto file = folder_ / "a-file";
    std::ofstream(file) << "not a folder";
    const std::string script = Script("join online 11\n");
    struct Case {
        std::string options;
        std::string said;
    };
    const Case refused[] = {
        {"--data " + file.string(), "--data " + file.string() + " is not a folder"},
        {"--out " + file.string(), "--out " + file.string() + " is not a folder"},
        {"--data " + (file / "data").string(), "--data " + (file / "data").string() + " cannot be made into a folder"},
        {"--out " + (file / "out").string(), "--out " + (file / "out").string() + " cannot be made into a folder"},
        {"--log " + folder_.string(), "--log " + folder_.string() + " is a folder"},
        {"--log " + (file / "log.txt").string(),
         "--log " + (file / "log.txt").string() + " cannot be written: Not a directory"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.options);
        // A row that tests --out already gives one. The others get a valid folder that does not
        // exist yet, so the check below can tell whether a refused run created it.
        const std::string out = c.options.starts_with("--out") ? "" : " --out " + (folder_ / "out").string();
        const ProgramRun run = RunProgram(fmt::format("play {} {}{}", script, c.options, out));
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(veltrace::test::CountIn(run.output, c.said), 1u) << run.output;
        // Played events are echoed with "> ", so a missing "> join" means the script had not
        // begun.
        EXPECT_EQ(run.output.find("> join"), std::string::npos) << "nothing plays: " << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "out")) << "a refused run leaves no folder";
    }
    // Both levels of this path are missing, so even a leftover parent folder would be noticed.
    const auto gone = (folder_ / "gone" / "out").string();
    // Here the folders could be made, but the run is refused for another reason: a script that is
    // not accepted, or a plug-in that is not a library. Folders may be created only after both
    // have been checked.
    for (const std::string& arguments : {fmt::format("play {} --out {}", Script("jump\n", "bad.vts"), gone),
                                         fmt::format("play {} --plugin /etc/passwd --data {}", script, gone)}) {
        SCOPED_TRACE(arguments);
        EXPECT_NE(RunProgram(arguments).status, 0);
        EXPECT_FALSE(std::filesystem::exists(folder_ / "gone")) << "a refused run leaves no folder";
    }

    // The two folders share a parent that does not exist, so the program has to create it on the
    // way, yet it announces only the folders it was asked for.
    const auto data = folder_ / "new" / "data";
    const auto out = folder_ / "new" / "out";
    const ProgramRun made = RunProgram("play " + script + " --data " + data.string() + " --out " + out.string());
    EXPECT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(veltrace::test::CountIn(made.output, "made the folder " + data.string() + " (--data)"), 1u)
        << made.output;
    EXPECT_EQ(veltrace::test::CountIn(made.output, "made the folder " + out.string() + " (--out)"), 1u) << made.output;
    EXPECT_TRUE(std::filesystem::is_directory(out));
}

// The log holds what standard output shows, byte for byte (events, notes, the made folder, the tallies
// that end even a failed run), and nothing older; errors stay on standard error.
TEST_F(SandboxProgram, LogFileHoldsWhatStandardOutputShows) {
    const auto log = folder_ / "console.log";
    // Old content must be gone afterwards; a log opened for appending would fail the comparison at
    // the end.
    std::ofstream(log) << "an older run\n";
    // The third line fails on purpose, so the log is also checked for a run that ends in an error.
    const std::string script = Script("console enableMMRStatDisplay 1\njoin online 11\nconsole nosuchvar\n");
    const ProgramRun run = RunProgram(
        "play " + script + " --out " + (folder_ / "out").string() + " --log " + log.string(), Shown::OutputOnly);
    EXPECT_EQ(run.status, 1) << run.output;
    for (const char* shown : {"[sandbox] Loaded plug-in Veltrace", "made the folder", "> join online 11\n",
                              "[console] Unknown command: nosuchvar", "> (the script stops at line 3)\n",
                              "== Counters\nsandbox simulated: wins 0"}) {
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("session.vts:3:"), std::string::npos) << "errors go to standard error alone";
    // Comparing whole texts catches a missing line, an extra one, a changed order and any leftover
    // of the older run.
    EXPECT_EQ(veltrace::test::ReadFileText(log), run.output);
}

// A run stopped from outside, with no chance to flush anything at its exit, has shown every event it
// played, through a pipe and in its log: each line leaves the program as it is printed.
TEST_F(SandboxProgram, ARunKilledMidScriptHasShownEveryEventItPlayed) {
    // 100 long frames and a final "leave" make sure there is still script left when the kill
    // arrives.
    std::string frames;
    for (int line = 0; line < 100; ++line) {
        frames += "frame 10000\n";
    }
    const std::string script =
        Script("console enableMMRStatDisplay 1\njoin online 11\nticker self Win\nreport\n" + frames + "leave\n");
    const auto log = folder_ / "console.log";
    // pipe fills in the read end first and the write end second.
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(::pipe(pipeEnds.data()), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The write end becomes the child's standard output. Its original descriptors are closed after
    // that, so the program holds the pipe only through standard output.
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(VELTRACE_SANDBOX_PROGRAM, VELTRACE_SANDBOX_PROGRAM, "play", script.c_str(), "--out", folder_.c_str(),
                "--log", log.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // Until the long frame has started: a program that held its lines back would show none of them.
    std::string shown;
    const std::string lastPlayed = "> frame 10000\n";
    // Searches everything read so far, not just the latest piece, because a line may be split
    // between two reads.
    while (shown.find(lastPlayed) == std::string::npos) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        // Gives up after 30 seconds without output, or on an error. The checks below then fail
        // with what was shown, instead of the test hanging.
        if (::poll(&readable, 1, 30'000) <= 0) {
            break;
        }
        std::array<char, 4096> buffer{};
        const ssize_t read = ::read(pipeEnds[0], buffer.data(), buffer.size());
        if (read <= 0) {
            break;
        }
        shown.append(buffer.data(), static_cast<std::size_t>(read));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::array<char, 4096> buffer{};
    // Collects what was still in the pipe when the child died. read returns 0 at the end only
    // because the parent closed its own write end and the child's closed with it; otherwise this
    // loop would wait forever.
    for (ssize_t read = 0; (read = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        shown.append(buffer.data(), static_cast<std::size_t>(read));
    }
    ::close(pipeEnds[0]);
    // Each search starts where the previous event was found, so the events must appear in script
    // order, not merely somewhere in the output.
    std::size_t at = 0;
    for (const char* event : {"> console enableMMRStatDisplay 1\n", "> join online 11\n", "> ticker self Win\n",
                              "> report\n", lastPlayed.c_str()}) {
        at = shown.find(event, at);
        ASSERT_NE(at, std::string::npos) << event << "\n" << shown;
    }
    // Proves that the kill came in the middle: the script's last line was not reached.
    EXPECT_EQ(shown.find("> leave"), std::string::npos) << shown;
    // Killed between the two writes of a line, the log holds that line and the pipe does not.
    const std::string logged = veltrace::test::ReadFileText(log);
    EXPECT_TRUE(logged.starts_with(shown)) << logged;
}

// A player who installed the icons but not the font: the host fails every attempt, so the plug-in asks
// again on every frame it draws and says FAIL each time; the overlay still draws its values.
TEST_F(SandboxProgram, DataFolderWithoutTheFontShowsWhatAPlayerWithoutItSees) {
    const auto data = folder_ / "no-font";
    // An empty optional means the files were installed; anything else stops the test, as the
    // folder would lack more than the font.
    ASSERT_EQ(sandbox::app::InstallPluginAssets(std::filesystem::path(VELTRACE_SOURCE_DIR) / "assets", data),
              std::nullopt);
    // Only the fonts are removed. The Veltrace folder stays, so the program does not treat the
    // folder as new and put the font back.
    std::filesystem::remove_all(data / "fonts");
    const ProgramRun run =
        RunProgram("play " + Script("console enableMMRStatDisplay 1\njoin online 11\nreport\ntick\nframe 3\n") +
                   " --out " + (folder_ / "out").string() + " --data " + data.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(veltrace::test::CountIn(run.output, (data / "fonts").string() + " lacks UAV-OSD-Sans-Mono.ttf"), 1u)
        << run.output;
    // One attempt at load, one a drawn frame (three, then the run's final frame), never a success.
    EXPECT_EQ(veltrace::test::CountIn(run.output, "[console] TRYING TO LOAD FONTS......\n"), 5u) << run.output;
    EXPECT_EQ(veltrace::test::CountIn(run.output, "[console] FAIL\n"), 5u) << run.output;
    EXPECT_EQ(run.output.find("Font Successfully Loaded."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Font Loading..."), std::string::npos) << run.output;
}

}  // namespace

namespace {

// What a player types on the game's console works in a script's `console` line as in the game.
TEST_F(SandboxProgram, TheGamesConsoleCommandsWorkInAScript) {
    // The unload uses the name in lower case and the load uses it capitalised; both must find the
    // plug-in. Toggling the menu twice leaves it as it was. The last line, the eighth, names a
    // plug-in the host does not have and ends the run.
    const ProgramRun run = RunProgram("play " + Script("console plugin unload veltrace\n"
                                                       "console plugin load Veltrace\n"
                                                       "console enableMMRStatDisplay 1\n"
                                                       "console togglemenu Stats/Veltrace\n"
                                                       "console togglemenu Stats/Veltrace\n"
                                                       "join online 11\n"
                                                       "ticker self win\n"
                                                       "console plugin load other\n"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("[sandbox] Unloaded plug-in"), std::string::npos) << run.output;
    // Loaded once at the start of the run and once again by the second script line.
    EXPECT_EQ(veltrace::test::CountIn(run.output, "[sandbox] Loaded plug-in Veltrace"), 2u) << run.output;
    EXPECT_NE(run.output.find("[sandbox] ticker \"win\": the game's stat event is \"Win\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(":8: plugin load: the host has no plug-in named \"other\"; this run's is \"veltrace\""),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Unknown command"), std::string::npos) << run.output;
}

}  // namespace
