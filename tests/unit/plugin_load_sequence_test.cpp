/*
 * Checks what onLoad leaves behind in the host: two console variables, a rating callback, a stat
 * ticker hook and the icon requests. The fixture's tests start with the plug-in loaded, act
 * through the sandbox and read the result from the plug-in's fields or the host's tables. The
 * plain tests turn automatic loading off, so they can choose what the host hands over, or load
 * under a resolution that cannot be read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "plugin/entry_points.h"
#include "sandbox/game/cvar_object.h"
#include "sandbox/game/world_lock.h"
#include "sandbox/gui/host_gui_assets.h"
#include "support/sandbox_fixture.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::SandboxFixture;
using veltrace::test::SandboxOptions;
using veltrace::test::Who;

// Calls through the base class, the type a host's handle has, so access is checked against the
// base's declaration of onLoad and not against Veltrace's.
void RunOnLoad(Veltrace& plugin) {
    BakkesMod::Plugin::BakkesModPlugin& base = plugin;
    base.onLoad();
}

// A copy of what the host stores for one variable, so a single comparison covers the whole
// registration and can be made after the lock is gone.
struct Registration {
    std::string defaultValue, description;
    bool searchable, hasMin;
    float min;
    bool hasMax;
    float max;
    bool save;

    // Compares members in turn, floats exactly, and takes in any member added later.
    bool operator==(const Registration&) const = default;
};

// GoogleTest finds this by its name and argument type; without it a failed comparison would print
// the struct's raw bytes.
void PrintTo(const Registration& r, std::ostream* os) {
    *os << '"' << r.defaultValue << "\", \"" << r.description << "\", " << r.searchable << ' ' << r.hasMin << ' '
        << r.min << ' ' << r.hasMax << ' ' << r.max << ' ' << r.save;
}

std::optional<Registration> RegistrationOf(sandbox::Host& host, const std::string& name) {
    // The lock must cover both the lookup and the copying, since the pointer leads to the host's
    // own object. The result is built before the lock is released.
    sandbox::WorldLock lock(sandbox::WorldMutex());
    const sandbox::CVarObject* cvar = host.FindCvarLocked(name);
    if (cvar == nullptr) {
        return std::nullopt;
    }
    // Filled by position, so the order must follow the struct's members: swapping the two strings,
    // or min and max, would still compile.
    return Registration{cvar->defaultValue, cvar->description, cvar->searchable, cvar->hasMin,
                        cvar->min,          cvar->hasMax,      cvar->max,        cvar->saveToConfig};
}

class PluginLoadSequence : public SandboxFixture {};

TEST_F(PluginLoadSequence, RegistersBothVariablesSavedAndBound) {
    EXPECT_EQ(globalCvarManager, plugin().cvarManager);

    const Registration enabled{"0", "Enables the plugin", true, true, 0.0f, true, 1.0f, true};
    const Registration scale{"17.5", "Scale of UI", true, true, 5.0f, true, 30.0f, true};
    for (const auto& [name, expected] :
         {std::pair{"enableMMRStatDisplay", enabled}, std::pair{"MMRStatScale", scale}}) {
        const auto registered = RegistrationOf(host(), name);
        ASSERT_TRUE(registered.has_value()) << name;
        EXPECT_EQ(*registered, expected) << name;
    }

    // Setting the variables by console shows that they are bound to the plug-in's cells: \"22.5\"
    // lies within 5 to 30 and arrives as 22.5f, which a float holds exactly.
    sandbox().Console("enableMMRStatDisplay 1");
    sandbox().Console("MMRStatScale 22.5");
    EXPECT_TRUE(*plugin().enabledValue);
    EXPECT_EQ(*plugin().textSizeValue, 22.5f);
}

TEST_F(PluginLoadSequence, RegistersRatingCallbackAndStatTickerHook) {
    EXPECT_TRUE(plugin().mmrNotifierToken);
    EXPECT_EQ(plugin().screenWidth, 1920.0f) << "the screen is read first";

    // Each event tests one registration: the ticker reaches the hook and takes wins from 0 to 1,
    // and the report reaches the rating callback and sets 700.
    sandbox().JoinOnlineGame();
    sandbox().Ticker(Who::Self, "Win");
    sandbox().RatingReport(700.0f);
    EXPECT_EQ(plugin().session.Read().wins, 1);
    EXPECT_EQ(plugin().session.Read().currentMmr, 700.0f);
}

TEST_F(PluginLoadSequence, RequestsItsIconsStreakWinsLossesRatingFromItsDataFolder) {
    const auto icons = sandbox().dataFolder() / "Veltrace";
    const std::vector<std::string> expected{(icons / "streak-RL-icon.png").string(),
                                            (icons / "win-RL-icon.png").string(), (icons / "loss-RL-icon.png").string(),
                                            (icons / "mmr-RL-icon.png").string()};
    // Vector equality also checks order and length, so a swapped, repeated or extra icon request
    // fails here.
    EXPECT_EQ(host().GuiAssets().Images().OpenedPaths(), expected);
}

TEST_F(PluginLoadSequence, UnloadKeepsEveryRegistration) {
    // Only onUnload runs; the plug-in object stays alive, so the hook still has something to act
    // on and the win below is counted.
    plugin().onUnload();
    sandbox().Ticker(Who::Self, "Win");
    EXPECT_EQ(plugin().session.Read().wins, 1);
    EXPECT_TRUE(plugin().mmrNotifierToken);
    EXPECT_TRUE(RegistrationOf(host(), "MMRStatScale").has_value());
}

// A host that hands over only part of what onLoad needs gets the steps that can run.
TEST(PluginLoadSequenceWithoutHost, RunsOnlyTheStepsItCan) {
    struct Case {
        const char* name;
        bool manager;
        bool game;
    };
    for (const Case c :
         {Case{"neither", false, false}, Case{"manager only", true, false}, Case{"game only", false, true}}) {
        SCOPED_TRACE(c.name);
        SandboxOptions options;
        // Loading is put off so that the wrappers can be set first: onLoad looks at what it has
        // been given when it runs.
        options.loadPlugin = false;
        InProcessSandbox session(options);
        Veltrace& plugin = session.plugin();
        if (c.manager) {
            plugin.cvarManager = session.host().MakeCVarManager(session.host().NewOwner());
        }
        if (c.game) {
            plugin.gameWrapper = session.host().MakeGameWrapper(session.host().NewOwner());
        }
        RunOnLoad(plugin);
        // \"game only\" comes after a case that had a manager, so this also shows that the global
        // manager does not carry over from one session to the next.
        EXPECT_EQ(static_cast<bool>(globalCvarManager), c.manager);
        EXPECT_EQ(RegistrationOf(session.host(), "MMRStatScale").has_value(), c.manager)
            << "variables need only the manager";
        EXPECT_EQ(static_cast<bool>(plugin.mmrNotifierToken), c.game);
        // Without a manager "Null controller" has nowhere to go: no crash.
        session.RemoveController();
        // Two wins are sent but at most one counts: the first finds no controller, so with a game
        // wrapper the total is 1, not 2.
        session.Ticker(Who::Self, "Win");
        session.RestoreController();
        session.Ticker(Who::Self, "Win");
        EXPECT_EQ(plugin.session.Read().wins, c.game ? 1 : 0) << "the hook needs the game wrapper";
    }
}

TEST(PluginLoadSequenceBadResolution, ReturnsToTheHost) {
    SandboxOptions options;
    options.resolution = "wide";
    // With automatic loading left on, the load would happen while the session is being built,
    // outside the check for exceptions.
    options.loadPlugin = false;
    InProcessSandbox session(options);
    EXPECT_NO_THROW(session.LoadPlugin());
}

}  // namespace
