/*
 * Checks that no exception leaves the plug-in through a call from the host. The guards turn one
 * into a single console line, and a guarded query also answers its fallback. The last test covers
 * the menu callback, which must do nothing when a pointer it needs is null.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/host_boundary.h"
#include "plugin/entry_points.h"
#include "plugin/toggle_overlay_window.h"
#include "support/sandbox_fixture.h"

namespace {

using veltrace::test::SandboxFixture;

class PluginHostBoundary : public SandboxFixture {};

TEST_F(PluginHostBoundary, EscapingExceptionBecomesOneConsoleLine) {
    // Earlier lines are dropped so that the whole log can be compared.
    sandbox().ClearConsoleLog();
    EXPECT_NO_THROW(veltrace::GuardHostCall("DrawFrame", [] { throw std::runtime_error("bad frame"); }));
    // Something not derived from std::exception has no message, hence "unknown error".
    EXPECT_NO_THROW(veltrace::GuardHostCall("onLoad", [] { throw 42; }));
    EXPECT_EQ(sandbox().ConsoleLog(), (std::vector<std::string>{"Veltrace: DrawFrame stopped: bad frame",
                                                                "Veltrace: onLoad stopped: unknown error"}));

    // The guard logs through this global pointer, so without it the exception must vanish
    // silently. The copy keeps the manager alive and is put back before the log is counted, which
    // must still be two lines.
    const auto manager = globalCvarManager;
    globalCvarManager.reset();
    EXPECT_NO_THROW(veltrace::GuardHostCall("onMMRNotify", [] { throw std::runtime_error("nowhere to log"); }));
    globalCvarManager = manager;
    EXPECT_EQ(sandbox().ConsoleLog().size(), 2u);
}

// The names the host asks for are built strings: out of memory gives the host an empty name.
TEST_F(PluginHostBoundary, AQueryThatThrowsAnswersItsFallbackAndLogsOneLine) {
    sandbox().ClearConsoleLog();
    // A start value that is neither the fallback nor a real name shows that the query did answer.
    std::string answer = "unset";
    EXPECT_NO_THROW(
        answer = veltrace::GuardHostQuery("MenuName", std::string(), []() -> std::string { throw std::bad_alloc(); }));
    EXPECT_EQ(answer, "");
    EXPECT_EQ(veltrace::GuardHostQuery("MenuTitle", std::string(), [] { return std::string("Stats/Veltrace"); }),
              "Stats/Veltrace");
    EXPECT_EQ(sandbox().ConsoleLog(), (std::vector<std::string>{"Veltrace: MenuName stopped: std::bad_alloc"}));
    EXPECT_EQ(plugin().MenuName(), "Stats/Veltrace");
    EXPECT_EQ(plugin().SettingsPageName(), "Stats/Veltrace");
    EXPECT_EQ(plugin().MenuTitle(), "Stats/Veltrace");
}

TEST_F(PluginHostBoundary, ToggleRunsTheMenuCommandOrNothing) {
    sandbox().Console("enableMMRStatDisplay 1");
    ToggleOverlayWindow{&plugin()}(nullptr);
    EXPECT_TRUE(sandbox().IsWindowOpen());
    EXPECT_TRUE(plugin().isWindowOpen);

    // Neither this call nor the one without a console manager may toggle: the window opened above
    // must still be open at the end.
    ToggleOverlayWindow{nullptr}(nullptr);
    sandbox().Console("enableMMRStatDisplay 0");
    const auto manager = plugin().cvarManager;
    plugin().cvarManager.reset();
    ToggleOverlayWindow{&plugin()}(nullptr);
    plugin().cvarManager = manager;
    EXPECT_TRUE(sandbox().IsWindowOpen());
}

}  // namespace
