#include <gtest/gtest.h>

#include <cstddef>
#include <latch>
#include <thread>

#include "sandbox/gui/host_gui_assets.h"
#include "sandbox/gui/image_store.h"
#include "support/in_process_sandbox.h"

namespace {

using veltrace::test::InProcessSandbox;
using veltrace::test::Who;

// A rating report already on its way into the plug-in when its object is destroyed: the object must
// let go of its registration before any other member, so the report, which the host lets finish
// before the registration is gone, runs on a whole object. The icons are the members whose end the
// host sees: they must all still be open when the registration goes.
TEST(PluginDestruction, ReportOnItsWayInFindsTheObjectWhole) {
    InProcessSandbox sandbox;
    sandbox.JoinOnlineGame();
    sandbox.SetRating(1012.0f);
    ASSERT_EQ(sandbox.host().NotifierCount(), 1u);
    sandbox::ImageStore& images = sandbox.host().GuiAssets().Images();
    const std::size_t openImages = images.RecordCount();
    ASSERT_GE(openImages, 4u);

    std::latch reportEntered(1);
    std::latch reportGoesOn(1);
    sandbox.host().SetBeforeNotifierCall([&] {
        reportEntered.count_down();
        reportGoesOn.wait();
    });
    std::thread reporter([&] { sandbox.ReportRating(Who::Self); });
    reportEntered.wait();

    std::thread destroyer([&] { sandbox.DestroyPluginObject(); });
    // The registration is gone once destruction has reached it; only then does the report go on.
    while (sandbox.host().NotifierCount() != 0) {
        std::this_thread::yield();
    }
    EXPECT_EQ(images.RecordCount(), openImages) << "members went before the rating registration";
    reportGoesOn.count_down();
    reporter.join();
    destroyer.join();

    EXPECT_EQ(sandbox.host().NotifierCount(), 0u);
}

}  // namespace
