#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "plugin/entry_points.h"
#include "plugin/module_state.h"
#include "plugin/veltrace.h"

namespace {

using BakkesMod::Plugin::BakkesModPlugin;

class PluginLifecycle : public testing::Test {
protected:
    void SetUp() override { deleteMe(); }
    void TearDown() override { deleteMe(); }

    static Veltrace& Object(const std::shared_ptr<BakkesModPlugin>& handle) {
        // The object starts with its BakkesModPlugin part, so the host's handle points at the whole object.
        return *static_cast<Veltrace*>(handle.get());
    }
};

TEST_F(PluginLifecycle, GetPluginCreatesOneObjectOnce) {
    std::shared_ptr<BakkesModPlugin>* first = getPlugin();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(*first);
    BakkesModPlugin* object = first->get();

    std::shared_ptr<BakkesModPlugin>* second = getPlugin();

    EXPECT_EQ(second, first);
    EXPECT_EQ(second->get(), object);
    EXPECT_EQ(second->use_count(), 1);
    // The host reads the handle as a BakkesModPlugin; that part must sit at the object's own address.
    Veltrace* whole = dynamic_cast<Veltrace*>(object);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(static_cast<void*>(whole), static_cast<void*>(object));
}

TEST_F(PluginLifecycle, DeleteMeWhenEmptyOrTwiceChangesNothing) {
    deleteMe();
    deleteMe();
    std::shared_ptr<BakkesModPlugin>* handle = getPlugin();
    ASSERT_TRUE(*handle);
    deleteMe();
    EXPECT_FALSE(*handle);
    deleteMe();
    EXPECT_FALSE(*handle);
}

TEST_F(PluginLifecycle, ObjectAfterDeleteAndGetHoldsStartingValues) {
    {
        Veltrace& used = Object(*getPlugin());
        used.winStreak = 3;
        used.wins = 3;
        used.losses = 2;
        used.isWindowOpen = true;
        used.changes = {1, 1, 0, 12};
        *used.enabledValue = true;
        *used.textSizeValue = 25.0f;
        used.gameEnded = true;
        used.showChanges = true;
        used.currentMmr = 900.0f;
    }
    deleteMe();

    const Veltrace& fresh = Object(*getPlugin());

    EXPECT_EQ(fresh.winStreak, 0);
    EXPECT_EQ(fresh.wins, 0);
    EXPECT_EQ(fresh.losses, 0);
    EXPECT_FALSE(fresh.isWindowOpen);
    EXPECT_FALSE(fresh.gameEnded);
    EXPECT_FALSE(fresh.showChanges);
    EXPECT_EQ(fresh.currentMmr, 0.0f);
    EXPECT_EQ(fresh.changes, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(fresh.changesShownAt, 0);
    EXPECT_EQ(fresh.menuTitle, "Stats/Veltrace");
    ASSERT_TRUE(fresh.enabledValue);
    EXPECT_FALSE(*fresh.enabledValue);
    ASSERT_TRUE(fresh.textSizeValue);
    EXPECT_EQ(*fresh.textSizeValue, 17.5f);
    EXPECT_EQ(fresh.iconScale, 0.1f);
    EXPECT_EQ(fresh.rowGap, 5.0f);
    EXPECT_EQ(fresh.popupSeconds, 5);
    EXPECT_EQ(fresh.slideInSeconds, 1.0f);
    EXPECT_EQ(fresh.fadeOutSeconds, 1.0f);
    EXPECT_EQ(fresh.overlayFont, nullptr);
    EXPECT_FALSE(fresh.mmrNotifierToken);
    EXPECT_FALSE(fresh.cvarManager);
    EXPECT_FALSE(fresh.gameWrapper);
}

TEST_F(PluginLifecycle, HostCopyKeepsObjectAliveAfterDeleteMe) {
    std::shared_ptr<BakkesModPlugin> hostCopy = *getPlugin();
    std::weak_ptr<bool> enabledCell = Object(hostCopy).enabledValue;

    deleteMe();

    EXPECT_FALSE(pluginSingleton);
    ASSERT_FALSE(enabledCell.expired());
    EXPECT_EQ(Object(hostCopy).menuTitle, "Stats/Veltrace");

    hostCopy.reset();
    EXPECT_TRUE(enabledCell.expired()) << "the object (and its cells) must go with the last reference";
}

}  // namespace
