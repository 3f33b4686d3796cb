// The sandbox host told to fail in every way it can: empty wrappers, every font status, broken images,
// a configuration it cannot use or write, plug-in files it cannot load. The host and the plug-in keep
// running, each fault gets its documented behaviour or one clear line, and no user setting is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "sandbox/game/draw_list_text.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/host.h"
#include "sandbox/loader/plugin_loader.h"
#include "support/file_text.h"
#include "support/in_process_sandbox.h"
#include "support/temporary_folder.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::SandboxOptions;
using veltrace::test::Who;

const std::string kTrying = "TRYING TO LOAD FONTS......";

std::vector<std::string> PluginLines(InProcessSandbox& session) {
    return session.host().ConsoleLinesFrom(session.owner());
}

// Lines of the host that say a plug-in call failed: nothing may escape the plug-in.
int EscapeReports(const InProcessSandbox& session) {
    const auto lines = session.ConsoleLog();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("[sandbox] A plug-in"); }));
}

SandboxOptions NotLoaded() {
    SandboxOptions options;
    options.loadPlugin = false;
    return options;
}

TEST(Faults, HostWithNothingToGiveLeavesThePluginRunning) {
    InProcessSandbox session(NotLoaded());
    sandbox::HostFaults faults;
    faults.emptyWrappers = true;
    session.host().SetFaults(faults);
    session.LoadPlugin();
    ASSERT_FALSE(PluginLines(session).empty());
    const auto resolutionLine = PluginLines(session).front();
    EXPECT_TRUE(resolutionLine.starts_with("Cannot read the screen resolution \"\"")) << resolutionLine;
    // The GUI manager is the game's own, there whatever else is missing: the font is on its way.
    EXPECT_EQ(PluginLines(session), (std::vector<std::string>{resolutionLine, kTrying, "Font Loading..."}));

    session.ClearConsoleLog();
    session.JoinOnlineGame();
    session.Console("enableMMRStatDisplay 1");
    session.Console("togglemenu Stats/Veltrace");
    session.Ticker(Who::Mate, "Win");
    session.RatingReport(1012.0f);
    session.Tick();
    session.host().SetSettingsOpen(true);
    ASSERT_NE(session.Frame(), nullptr);
    // No controller to be found, so no rating either; the overlay still draws and takes its font.
    EXPECT_EQ(PluginLines(session),
              (std::vector<std::string>{"Null controller", kTrying, "Font Successfully Loaded."}));
    EXPECT_EQ(session.plugin().session.Read().wins, 0);
    EXPECT_EQ(session.plugin().session.Read().currentMmr, 0.0f);

    // Once the host has its objects again, the hook (registered on the game wrapper itself) counts.
    session.host().SetFaults({});
    session.Ticker(Who::Mate, "Win");
    EXPECT_EQ(session.plugin().session.Read().wins, 1);
    EXPECT_EQ(EscapeReports(session), 0);
}

// A host query that throws while the overlay draws: the frame's guard keeps the exception inside the
// plug-in with one line of its own, and nothing reaches the host.
TEST(Faults, AHostQueryThatThrowsInADrawnFrameStaysInThePlugin) {
    InProcessSandbox session;
    session.Console("enableMMRStatDisplay 1");
    session.JoinOnlineGame();
    session.ReportRating();
    session.Tick();
    ASSERT_TRUE(session.IsWindowOpen());
    sandbox::HostFaults faults;
    faults.onlineQueryThrows = true;
    session.host().SetFaults(faults);
    session.ClearConsoleLog();
    ASSERT_NE(session.Frame(), nullptr);
    EXPECT_EQ(
        PluginLines(session),
        (std::vector<std::string>{"Veltrace: DrawFrame stopped: IsInOnlineGame: the game's state could not be read"}));
    EXPECT_EQ(EscapeReports(session), 0);
}

// Each font attempt logs by the status it gets, then by the font: onLoad's attempt finds the font
// queued (no font yet), the first frame's attempt finds it built.
TEST(Faults, EveryFontStatusGetsItsLines) {
    struct Case {
        int status;
        bool lookupFails;
        std::vector<std::string> statusLines;
    };
    const std::vector<Case> cases = {
        {0, false, {"FAIL"}}, {1, false, {"Font Loading..."}}, {2, false, {}}, {-1, false, {}},
        {7, false, {}},       {1, true, {"Font Loading..."}},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE("status " + std::to_string(fault.status) + (fault.lookupFails ? ", lookup fails" : ""));
        InProcessSandbox session(NotLoaded());
        sandbox::HostFaults faults;
        faults.fontStatus = fault.status;
        faults.fontLookupFails = fault.lookupFails;
        session.host().SetFaults(faults);
        session.LoadPlugin();
        std::vector<std::string> expected = {kTrying};
        expected.insert(expected.end(), fault.statusLines.begin(), fault.statusLines.end());
        EXPECT_EQ(PluginLines(session), expected);

        session.ClearConsoleLog();
        session.JoinOnlineGame();
        session.Console("togglemenu Stats/Veltrace");
        ASSERT_NE(session.Frame(), nullptr);
        expected.push_back("Font Successfully Loaded.");
        EXPECT_EQ(PluginLines(session), expected);
        EXPECT_EQ(session.plugin().overlayFont == nullptr, fault.lookupFails);

        // A font that cannot be looked up is tried again on every frame; a stored one never.
        session.ClearConsoleLog();
        ASSERT_NE(session.Frame(), nullptr);
        EXPECT_EQ(PluginLines(session), fault.lookupFails ? expected : std::vector<std::string>{});
        EXPECT_EQ(EscapeReports(session), 0);
    }
}

TEST(Faults, BrokenImagesLeaveTheirRowsOutWithOneLineEach) {
    InProcessSandbox session(NotLoaded());
    const auto icons = session.dataFolder() / "Veltrace";
    std::filesystem::remove(icons / "streak-RL-icon.png");
    std::ofstream(icons / "win-RL-icon.png", std::ios::binary | std::ios::trunc) << "\x89PNG\r\n\x1a\n";
    std::ofstream(icons / "loss-RL-icon.png", std::ios::trunc) << "a text file";
    session.LoadPlugin();
    session.JoinOnlineGame();
    session.Console("togglemenu Stats/Veltrace");

    for (int frame = 0; frame < 3; ++frame) {
        ImDrawData* drawn = session.Frame();
        ASSERT_NE(drawn, nullptr);
        const ImDrawList* list = sandbox::FindWindowDrawList(*drawn, "Stats/Veltrace");
        ASSERT_NE(list, nullptr);
        const ImTextureID fontTexture = [&] {
            const sandbox::GuiContextScope host(session.host().GuiContext());
            return ImGui::GetIO().Fonts->TexID;
        }();
        std::set<ImTextureID> images;
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.ElemCount > 0 && command.TextureId != fontTexture) {
                images.insert(command.TextureId);
            }
        }
        EXPECT_EQ(images.size(), 1u) << "only the rating row has an image";
    }
    const auto lines = session.ConsoleLog();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("[sandbox] Image \""); }),
              3)
        << "one line for each broken image, not one a frame";
    EXPECT_EQ(EscapeReports(session), 0);
}

TEST(Faults, UserSettingsOutliveAnUnwritableAndACorruptConfiguration) {
    const veltrace::test::TemporaryFolder temporary("veltrace-faults");
    const auto& folder = temporary.path();
    const auto config = folder / "cfg" / "config.cfg";
    SandboxOptions options;
    options.dataFolder = folder;
    {
        InProcessSandbox session(options);
        session.Console("enableMMRStatDisplay 1");
        session.ClearConsoleLog();
        // The file's place taken by a folder: every save fails from here on.
        std::filesystem::remove(config);
        std::filesystem::create_directories(config);
        session.Console("MMRStatScale 22");
        session.Console("MMRStatScale 25");
        const auto lines = session.ConsoleLog();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("[sandbox] Cannot save the console variables: ")) << lines[0];
        EXPECT_EQ(*session.plugin().textSizeValue, 25.0f);
        // The place free again: the next save writes everything the user set.
        std::filesystem::remove(config);
        session.Console("MMRStatScale 26");
        EXPECT_EQ(veltrace::test::ReadFileText(config), "MMRStatScale \"26\"\nenableMMRStatDisplay \"1\"\n");
    }
    {
        InProcessSandbox session(options);
        EXPECT_TRUE(*session.plugin().enabledValue);
        EXPECT_EQ(*session.plugin().textSizeValue, 26.0f);
    }
    std::ofstream(config, std::ios::binary | std::ios::trunc) << "MMRStatScale \"20\"\n\xff\xfe garbage\n";
    const std::string corrupt = veltrace::test::ReadFileText(config);
    {
        InProcessSandbox session(options);
        const auto lines = session.ConsoleLog();
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("[sandbox] Cannot use the saved"); }),
            1)
            << "one line for the unusable file";
        EXPECT_FALSE(*session.plugin().enabledValue);
        EXPECT_EQ(*session.plugin().textSizeValue, 17.5f);
        EXPECT_EQ(veltrace::test::ReadFileText(folder / "cfg" / "config.cfg.bad-1"), corrupt)
            << "the file is kept, not overwritten";
    }
}

TEST(Faults, DamagedPluginFilesAreRefusedWithOneLine) {
    InProcessSandbox session(NotLoaded());
    const auto library = std::filesystem::path(VELTRACE_PLUGIN_LIBRARY);
    struct Case {
        std::string name;
        std::uintmax_t keep;  // bytes of the real library kept
    };
    sandbox::PluginLoader loader(session.host());
    // Cut inside the headers or inside the code: the dynamic linker would map pages past the file's end.
    for (const Case& damaged : {Case{"empty.so", 0}, Case{"header-only.so", 64}, Case{"first-page.so", 4096},
                                Case{"cut-in-code.so", 100'000}}) {
        SCOPED_TRACE(damaged.name);
        const auto file = session.dataFolder() / damaged.name;
        std::filesystem::copy_file(library, file, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(file, damaged.keep);
        session.ClearConsoleLog();
        EXPECT_FALSE(loader.Load(file));
        const auto lines = session.ConsoleLog();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("[sandbox] Cannot load plug-in " + file.string() + ": ")) << lines[0];
    }
    const auto id = loader.Load(library);
    ASSERT_TRUE(id) << "the host carries on";
    session.JoinOnlineGame();
    session.host().FireStatTicker(session.Pri(Who::Mate), "Win");
    EXPECT_EQ(EscapeReports(session), 0);
    loader.UnloadAll();
}

}  // namespace
