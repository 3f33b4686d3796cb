#include <gtest/gtest.h>

#include "sandbox/gui/font_registry.h"
#include "sandbox/gui/host_gui_assets.h"
#include "support/in_process_sandbox.h"

namespace {

using veltrace::test::InProcessSandbox;

// The font is asked for by its name, its bare file name and size 200, with no configuration and no
// character ranges, at load and again on each drawn frame until a font is stored; the stored pointer
// is the one GetFont answers for the name.
TEST(OverlayFontAttempt, AsksTheHostByNameFileAndSizeAndStoresWhatGetFontAnswers) {
    InProcessSandbox session;
    const sandbox::FontRequest asked{"UAV-OSD-Sans-Mono", "UAV-OSD-Sans-Mono.ttf", 200, false, false};
    sandbox::FontRegistry& fonts = session.host().GuiAssets().Fonts();
    EXPECT_EQ(fonts.RequestCount(), 1u) << "onLoad's attempt";
    EXPECT_EQ(fonts.LastRequest(), asked);
    EXPECT_EQ(session.plugin().overlayFont, nullptr) << "the font was only queued";

    session.Console("enableMMRStatDisplay 1");
    session.JoinOnlineGame();
    session.ReportRating();
    session.Tick();
    ASSERT_NE(session.Frame(), nullptr);
    EXPECT_EQ(fonts.RequestCount(), 2u);
    EXPECT_EQ(fonts.LastRequest(), asked);
    ASSERT_NE(session.plugin().overlayFont, nullptr);
    EXPECT_EQ(session.plugin().overlayFont, fonts.Get("UAV-OSD-Sans-Mono"));

    ASSERT_NE(session.Frame(), nullptr);
    EXPECT_EQ(fonts.RequestCount(), 2u) << "a stored font is not asked for again";
}

}  // namespace
