/*
 * Runs the sandbox host's console variables against a real folder on disk. Values are set through
 * wrappers or console lines, then checked through the wrapper, the host's console output and the
 * text of cfg/config.cfg. The fixture holds one host and a variable manager made from it. Restart
 * replaces both over the same folder, so whatever a test saved or planted there is met as at a new
 * start. Variables have to be registered again after it, because the new host knows only what the
 * file holds.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/wrappers/cvar_wrappers.h"
#include "sandbox/game/host.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

namespace {

using sandbox::Host;

class ConsoleVariables : public ::testing::Test {
protected:
    ConsoleVariables() { Restart(); }
    ~ConsoleVariables() override { host_.reset(); }

    // The constructor has already run this once, so a test that plants files must call it again
    // for a host to see them. The manager goes before the host that made it, and the old host goes
    // before its successor opens the same folder. The saved file has been read by the time this
    // returns.
    void Restart() {
        console_.reset();
        host_.reset();
        sandbox::HostOptions options;
        options.dataFolder = folder_;
        host_ = std::make_unique<Host>(options);
        console_ = host_->MakeCVarManager(host_->NewOwner());
    }

    // Default 17.5, bounds 5 to 30; the last argument has the value saved. In a run where the name
    // is already registered this returns the existing variable with its current value, not the
    // default.
    CVarWrapper RegisterScale() {
        return console_->registerCvar("MMRStatScale", "17.5", "Scale of UI", true, true, 5.0f, true, 30.0f, true);
    }

    std::filesystem::path ConfigFile() const { return folder_ / "cfg" / "config.cfg"; }

    // Declaration order matters: folder_ is initialised from temporary_, and members are destroyed
    // in reverse, so the folder on disk outlasts the host that works in it.
    veltrace::test::TemporaryFolder temporary_{"veltrace-console"};
    std::filesystem::path folder_ = temporary_.path();
    std::unique_ptr<Host> host_;
    std::shared_ptr<CVarManagerWrapper> console_;
};

TEST_F(ConsoleVariables, ValuesSetFromOutsideAreClampedIntoTheBounds) {
    CVarWrapper scale = RegisterScale();
    struct Case {
        const char* line;
        float expected;
    };
    // Out-of-range numbers stop at the nearer bound: 50 becomes 30, while -3 and 4.99 become 5.
    // The quoted 12.5 shows that the quotes are not part of the value.
    for (const Case& step :
         {Case{"MMRStatScale 50", 30.0f}, Case{"MMRStatScale 20", 20.0f}, Case{"MMRStatScale -3", 5.0f},
          Case{"MMRStatScale \"12.5\"", 12.5f}, Case{"MMRStatScale 4.99", 5.0f}}) {
        host_->ExecuteConsoleLine(step.line);
        EXPECT_EQ(scale.getFloatValue(), step.expected) << step.line;
    }
    // The float, int and string setters keep the same bounds as a console line: 31 becomes 30 and
    // 2 becomes 5, which reads back as "5" with no decimals.
    scale.setValue(31.0f);
    EXPECT_EQ(scale.getFloatValue(), 30.0f);
    scale.setValue(2);
    EXPECT_EQ(scale.getStringValue(), "5");
    scale.setValue(std::string("7.25"));
    EXPECT_EQ(scale.getFloatValue(), 7.25f);

    // One line for each of the five clamped writes, in the order they were made; the writes of 20,
    // 12.5 and 7.25 were in range and add none.
    EXPECT_EQ(host_->ConsoleLines(),
              (std::vector<std::string>{"[sandbox] MMRStatScale: 50 is above the maximum 30; set to 30",
                                        "[sandbox] MMRStatScale: -3 is below the minimum 5; set to 5",
                                        "[sandbox] MMRStatScale: 4.99 is below the minimum 5; set to 5",
                                        "[sandbox] MMRStatScale: 31 is above the maximum 30; set to 30",
                                        "[sandbox] MMRStatScale: 2 is below the minimum 5; set to 5"}));

    // Cleared so that the exact comparison below sees only the refusal. Text that is no number is
    // not treated as zero, which would have been clamped to 5; the earlier 7.25 stays.
    host_->ClearConsole();
    host_->ExecuteConsoleLine("MMRStatScale big");
    EXPECT_EQ(scale.getFloatValue(), 7.25f);
    EXPECT_EQ(host_->ConsoleLines(),
              std::vector<std::string>{"[sandbox] MMRStatScale: \"big\" is not a number; the value stays \"7.25\""});
}

TEST_F(ConsoleVariables, RegisteringAnExistingNameReturnsTheExistingVariable) {
    CVarWrapper first = RegisterScale();
    first.setValue(20.0f);
    // Different default, no bounds and no saving: the value set before must win, so 20 is expected
    // and not 9.
    CVarWrapper again = console_->registerCvar("MMRStatScale", "9", "other", false, false, 0.0f, false, 0.0f, false);
    EXPECT_EQ(again.getCVarName(), "MMRStatScale");
    EXPECT_EQ(again.getFloatValue(), 20.0f);
    EXPECT_EQ(console_->getCvar("MMRStatScale").getFloatValue(), 20.0f);
    // A wrapper for a name that is unknown or refused tests as false.
    EXPECT_FALSE(console_->getCvar("missing"));
    EXPECT_FALSE(console_->registerCvar("two words", "1"));
}

// A name the console could not parse back from a line or a config file is refused with one line.
TEST_F(ConsoleVariables, NamesTheConsoleCannotParseAreRefusedWithOneLine) {
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length. As a plain C string the last name would end at
    // its NUL and become "nul", which holds no forbidden character.
    for (const std::string& name :
         {""s, "two words"s, "tab\tname"s, "line\nbreak"s, "carriage\rreturn"s, "quote\"name"s, "nul\0name"s}) {
        SCOPED_TRACE(testing::PrintToString(name));
        host_->ClearConsole();
        EXPECT_TRUE(console_->registerCvar(name, "1", "", true, false, 0.0f, false, 0.0f, true).IsNull());
        EXPECT_EQ(host_->ConsoleLines(),
                  std::vector<std::string>{"[sandbox] Cannot register a console variable named \"" + name + "\""});
        // The refusal must also leave no variable behind under that name.
        EXPECT_TRUE(console_->getCvar(name).IsNull());
    }
}

TEST_F(ConsoleVariables, BoundCellsAlwaysHoldTheValue) {
    // Both cells start with something other than their variable's value, so the checks after
    // bindTo can pass only if binding itself writes the cell.
    auto enabled = std::make_shared<bool>(true);
    auto size = std::make_shared<float>(0.0f);
    CVarWrapper toggle = console_->registerCvar("enableMMRStatDisplay", "0", "", true, true, 0.0f, true, 1.0f, true);
    toggle.bindTo(enabled);
    RegisterScale().bindTo(size);
    EXPECT_FALSE(*enabled) << "written at bind time";
    EXPECT_EQ(*size, 17.5f);

    // After binding, a change through the wrapper and one through a console line must both reach
    // the cells.
    toggle.setValue(1);
    host_->ExecuteConsoleLine("MMRStatScale 22.5");
    EXPECT_TRUE(*enabled);
    EXPECT_TRUE(toggle.getBoolValue());
    EXPECT_EQ(*size, 22.5f);
    host_->ExecuteConsoleLine("enableMMRStatDisplay 0");
    EXPECT_FALSE(*enabled);
}

TEST_F(ConsoleVariables, ConsoleLinesPrintSetAndReportUnknownCommands) {
    RegisterScale();
    host_->ExecuteConsoleLine("MMRStatScale 20");
    host_->ExecuteConsoleLine("  MMRStatScale  ");
    host_->ExecuteConsoleLine("frobnicate now");
    host_->ExecuteConsoleLine("   ");
    // Four lines give two outputs: setting a value is silent, a bare name prints the value despite
    // the blanks around it, and a blank line is ignored.
    EXPECT_EQ(host_->ConsoleLines(),
              (std::vector<std::string>{"MMRStatScale \"20\"", "Unknown command: frobnicate now"}));
}

// One line after another: a word other than "open" or "close" is named and leaves the window as it was.
TEST_F(ConsoleVariables, SettingsCommandTakesOpenOrCloseAndNamesAnythingElse) {
    struct Step {
        std::string line;
        bool openAfter;
        std::vector<std::string> lines;
    };
    // The order counts, since each step starts from the window state the last one left. The two
    // refused words after "settings open" must leave it open. "CLOSE" shows that case matters, and
    // the padded "close" that extra blanks do not.
    const std::vector<Step> steps{
        {"settings sideways", false, {"[sandbox] settings: expected \"open\" or \"close\", got \"sideways\""}},
        {"settings open", true, {}},
        {"settings", true, {"[sandbox] settings: expected \"open\" or \"close\", got \"\""}},
        {"settings CLOSE", true, {"[sandbox] settings: expected \"open\" or \"close\", got \"CLOSE\""}},
        {"settings   close  ", false, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        host_->ClearConsole();
        host_->ExecuteConsoleLine(step.line);
        EXPECT_EQ(host_->IsSettingsOpen(), step.openAfter);
        EXPECT_EQ(host_->ConsoleLines(), step.lines);
    }
}

TEST_F(ConsoleVariables, SavedVariablesSurviveARestartWithinTheirBounds) {
    RegisterScale().setValue(21.5f);
    console_->registerCvar("notSaved", "1", "", true, false, 0.0f, false, 0.0f, false).setValue(5);
    // No save is asked for: setting the value has already written the file, and the variable
    // registered without saving is absent from it.
    EXPECT_EQ(veltrace::test::ReadFileText(ConfigFile()), "MMRStatScale \"21.5\"\n");

    Restart();
    EXPECT_EQ(RegisterScale().getFloatValue(), 21.5f);
    // Its 5 was never written, so the new run starts from the default again.
    EXPECT_EQ(console_->registerCvar("notSaved", "1", "", true, false, 0.0f, false, 0.0f, false).getIntValue(), 1);

    // A hand-edited value outside the bounds is pulled in; a variable not registered this run is kept.
    std::ofstream(ConfigFile()) << "// saved\nMMRStatScale \"99\"\nother \"say \\\"hi\\\"\"\n";
    Restart();
    CVarWrapper scale = RegisterScale();
    // 99 from the file comes down to the maximum of 30 once registration supplies the bounds.
    EXPECT_EQ(scale.getFloatValue(), 30.0f);
    scale.setValue(6.0f);
    // A save rewrites the whole file: the comment line is gone, while the unregistered variable
    // comes through with its escaped quotes intact.
    EXPECT_EQ(veltrace::test::ReadFileText(ConfigFile()), "MMRStatScale \"6\"\nother \"say \\\"hi\\\"\"\n");
    // Clamping a value from the file is silent, unlike clamping one set during the run.
    EXPECT_TRUE(host_->ConsoleLines().empty());
}

TEST_F(ConsoleVariables, UnusableConfigIsSetAsideAndDefaultsStay) {
    std::filesystem::create_directories(ConfigFile().parent_path());
    // The first line is well formed and the second lacks its quotes. One bad line rejects the
    // whole file, so the scale below is the default 17.5 and not 20.
    std::ofstream(ConfigFile()) << "MMRStatScale \"20\"\nMMRStatScale 25\n";
    Restart();
    const auto lines = host_->ConsoleLines();
    // Fatal, because the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 2: expected a value in double quotes"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("config.cfg.bad-1"), std::string::npos) << lines[0];
    EXPECT_EQ(RegisterScale().getFloatValue(), 17.5f);
    EXPECT_EQ(veltrace::test::ReadFileText(folder_ / "cfg" / "config.cfg.bad-1"),
              "MMRStatScale \"20\"\nMMRStatScale 25\n");
    EXPECT_FALSE(std::filesystem::exists(ConfigFile()));
}

// A file the sandbox cannot read says nothing about its content: it is neither set aside nor saved over.
TEST_F(ConsoleVariables, UnreadableConfigKeepsTheDefaultsAndIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> arrange;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a folder in its place", [](const auto& file) { std::filesystem::create_directories(file); },
         "it is a folder"},
    };
    if (::geteuid() != 0) {  // permissions do not stop the superuser
        cases.push_back({"no read permission",
                         [](const auto& file) {
                             std::ofstream(file) << "MMRStatScale \"20\"\n";
                             // This replaces the mode, leaving the owner able to write the file
                             // but not to read it.
                             std::filesystem::permissions(file, std::filesystem::perms::owner_write);
                         },
                         "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty cfg folder, without the folder or file the case before
        // put there.
        std::filesystem::remove_all(folder_ / "cfg");
        std::filesystem::create_directories(folder_ / "cfg");
        c.arrange(ConfigFile());
        // Taken before the restart, to compare with afterwards. The size is asked only of a
        // regular file, since for a folder it is implementation-defined.
        const auto kind = std::filesystem::status(ConfigFile()).type();
        const auto size = kind == std::filesystem::file_type::regular ? std::filesystem::file_size(ConfigFile()) : 0;
        Restart();
        const auto lines = host_->ConsoleLines();
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(lines[0].rfind("[sandbox] Cannot read the saved console variables in " + ConfigFile().string(), 0),
                  0u)
            << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        CVarWrapper scale = RegisterScale();
        EXPECT_EQ(scale.getFloatValue(), 17.5f);
        // The variable still works in memory, and setting it adds no second line to the one from
        // the start.
        scale.setValue(21.0f);
        EXPECT_EQ(scale.getFloatValue(), 21.0f);
        EXPECT_EQ(host_->ConsoleLines().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(folder_ / "cfg" / "config.cfg.bad-1"));
        EXPECT_EQ(std::filesystem::status(ConfigFile()).type(), kind);
        if (kind == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(ConfigFile()), size);
        }
    }
}

TEST_F(ConsoleVariables, UnfinishedSavesOfStoppedRunsAreRemovedAtTheStart) {
    std::filesystem::create_directories(folder_ / "cfg");
    int pidMax = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    // A failed read leaves 0, which would make the stale name below meaningless.
    ASSERT_GT(pidMax, 0);
    // No process has the number pid_max; the parent of this test is running and may be saving.
    const auto stale = std::filesystem::path(ConfigFile()).concat(".tmp-" + std::to_string(pidMax));
    // concat appends to the file name without a separator, giving config.cfg.tmp-PID beside the
    // config file.
    const auto live = std::filesystem::path(ConfigFile()).concat(".tmp-" + std::to_string(::getppid()));
    // Ends like an unfinished save but does not begin with the config file's name, so the clean-up
    // has to leave it.
    const auto other = folder_ / "cfg" / "notes.tmp-1";
    for (const auto& file : {stale, live, other}) {
        std::ofstream(file) << "partial";
    }
    Restart();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(host_->ConsoleLines(),
              std::vector<std::string>{"[sandbox] Removed 1 unfinished save(s) of an earlier run beside " +
                                       ConfigFile().string()});
}

TEST_F(ConsoleVariables, UnwritableFolderGivesOneLineAndNoCrash) {
    // A regular file named cfg blocks creating the folder even for the superuser, so this needs no
    // permission check.
    std::ofstream(folder_ / "cfg") << "a file where the folder should be";
    Restart();
    CVarWrapper scale = RegisterScale();
    // Two changes that cannot be saved must give one line between them, while the value still
    // follows the latest.
    scale.setValue(20.0f);
    scale.setValue(21.0f);
    EXPECT_EQ(scale.getFloatValue(), 21.0f);
    const auto lines = host_->ConsoleLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[sandbox] Cannot save the console variables: ", 0), 0u) << lines[0];
}

}  // namespace
