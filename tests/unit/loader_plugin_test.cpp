/*
 * Drives the plug-in loader with libraries built for the tests and a Host, and observes the
 * outcome through the host's console lines and windows. Load yields an id that Unload takes back;
 * in between, the plug-in's handlers answer host events, and afterwards the same events are fired
 * again to show that nothing answers. A refused library gives no id and one console line, whereas
 * a plug-in whose onLoad throws still gets an id and stays registered until it is unloaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sandbox/game/host.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/loader/plugin_loader.h"
#include "support/temporary_folder.h"

namespace {

using sandbox::Host;
using sandbox::PlayerRole;
using sandbox::PluginLoader;

// Member order matters: Options() reads folder_ while host_ is being constructed, so folder_ comes
// before host_, and loader_ is built from host_. The destructor unloads the plug-ins while the
// host still exists, then puts the clock, which is not part of the fixture, back to real time.
class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() : host_(Options()), loader_(host_) { sandbox::clock::UseVirtualTime(1'000'000'000); }
    ~LoaderTest() override {
        loader_.UnloadAll();
        sandbox::clock::UseRealTime();
    }

    sandbox::HostOptions Options() {
        sandbox::HostOptions options;
        options.dataFolder = folder_;
        return options;
    }

    int Count(const std::string& line) const {
        const auto lines = host_.ConsoleLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    veltrace::test::TemporaryFolder temporary_{"veltrace-loader"};
    std::filesystem::path folder_ = temporary_.path();
    Host host_;
    PluginLoader loader_;
};

TEST_F(LoaderTest, LoadsTheBuiltPluginPlaysAMatchAndUnloads) {
    const auto id = loader_.Load(VELTRACE_PLUGIN_LIBRARY);
    ASSERT_TRUE(id);
    EXPECT_EQ(loader_.TypeName(*id), "Veltrace");
    EXPECT_EQ(host_.WindowNames(), std::vector<std::string>{"Stats/Veltrace"});

    host_.ExecuteConsoleLine("enableMMRStatDisplay 1");
    host_.JoinGame(11);
    host_.FireStatTicker(host_.PlayerPri(PlayerRole::Mate), "Win");
    host_.SetRating(host_.PlayerUid(PlayerRole::Self), 11, 1012.0f);
    host_.ReportRating(host_.PlayerUid(PlayerRole::Self));
    host_.Tick();  // the plug-in's window sync runs here
    EXPECT_TRUE(host_.IsWindowOpen("Stats/Veltrace"));
    EXPECT_NE(host_.RunGuiFrame(), nullptr);

    // Without a local controller the plug-in answers a ticker with exactly this line, which makes
    // it a probe: its count must still be 1 after the unload, although the ticker fires again.
    host_.RemoveLocalController();
    host_.ClearConsole();
    host_.FireStatTicker(0, "Win");
    EXPECT_EQ(host_.ConsoleLines(), std::vector<std::string>{"Null controller"});

    ASSERT_TRUE(loader_.Unload(*id));
    // Nothing of the released plug-in may be reached any more.
    host_.FireStatTicker(0, "Win");
    host_.ReportRating(host_.PlayerUid(PlayerRole::Self));
    host_.Tick();
    host_.ExecuteConsoleLine("togglemenu Stats/Veltrace");
    host_.ExecuteConsoleLine("enableMMRStatDisplay 0");
    EXPECT_NE(host_.RunGuiFrame(), nullptr);
    EXPECT_EQ(Count("Null controller"), 1);
    // The first Unload used the id up, so a second one is refused.
    EXPECT_FALSE(loader_.Unload(*id));
}

TEST_F(LoaderTest, RefusedLibrariesGiveOneLineNamingFileAndReason) {
    const auto textFile = folder_ / "notes.so";
    std::ofstream(textFile) << "not a library\n";
    struct Case {
        std::string file;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {(folder_ / "missing.so").string(), "no such file"},
        {textFile.string(), "not a loadable library"},
        {VELTRACE_TEST_NO_EXPORTS_LIBRARY, "it exports no plug-in descriptor \"exports\""},
        {VELTRACE_TEST_WRONG_VERSION_LIBRARY, "interface version 94, the host speaks version 95"},
        {VELTRACE_TEST_WRONG_KIND_LIBRARY, "its plug-in kind is 2, the host loads kind 1"},
        {VELTRACE_TEST_MISSING_ENTRY_LIBRARY, "lacks the create or release entry"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.file);
        host_.ClearConsole();
        EXPECT_FALSE(loader_.Load(refused.file));
        const auto lines = host_.ConsoleLines();
        ASSERT_EQ(lines.size(), 1u);
        // With position 0, rfind can match only at the start, so this tests the prefix; the reason
        // is then looked for anywhere in the line.
        EXPECT_EQ(lines[0].rfind("[sandbox] Cannot load plug-in " + refused.file + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(refused.reason), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(loader_.Load(VELTRACE_PLUGIN_LIBRARY)) << "the host carries on after refusals";
}

TEST_F(LoaderTest, FailingOnLoadKeepsWhatItRegisteredUntilUnload) {
    // The exception from onLoad ends up as a console line instead of a refusal. The id is needed
    // because the handlers registered before the throw are live, and Unload is what removes them.
    const auto id = loader_.Load(VELTRACE_TEST_THROWING_PLUGIN_LIBRARY);
    ASSERT_TRUE(id);
    EXPECT_EQ(Count(std::string("[sandbox] Plug-in ") + VELTRACE_TEST_THROWING_PLUGIN_LIBRARY +
                    " failed while loading: onLoad gave up"),
              1);
    host_.FireStatTicker(0, "Goal");
    host_.ReportRating(1);
    EXPECT_EQ(Count("throwing plugin saw a ticker"), 1);
    EXPECT_EQ(Count("throwing plugin saw a rating"), 1);

    ASSERT_TRUE(loader_.Unload(*id));
    host_.FireStatTicker(0, "Goal");
    host_.ReportRating(1);
    EXPECT_FALSE(host_.ExecuteConsoleLine("throwing_scale 9")) << "unloading removes its console variables";
    EXPECT_EQ(Count("throwing plugin saw a ticker"), 1);
    EXPECT_EQ(Count("throwing plugin saw a rating"), 1);
}

}  // namespace
