/*
 * Drives getPlugin and deleteMe directly and checks the one handle they share: filled once,
 * emptied on release, then filled again with starting values. That handle outlives each test, so
 * the fixture empties it before and after. Tests reach the plug-in's fields by turning the
 * handle's base pointer back into a Veltrace.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "plugin/entry_points.h"
#include "plugin/veltrace.h"

namespace {

using BakkesMod::Plugin::BakkesModPlugin;

class PluginLifecycle : public testing::Test {
protected:
    void SetUp() override { deleteMe(); }
    void TearDown() override { deleteMe(); }

    // The cast is unchecked and the reference owns nothing, so the handle must hold an object, and
    // some owner must keep it alive while the reference is used.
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
    // A count of 1 means getPlugin returned the handle itself and kept no second owner, which
    // would hold the object past deleteMe.
    EXPECT_EQ(second->use_count(), 1);
    // The host reads the handle as a BakkesModPlugin; that part must sit at the object's own address.
    Veltrace* whole = dynamic_cast<Veltrace*>(object);
    ASSERT_NE(whole, nullptr);
    // Compared as void pointers on purpose: comparing the typed pointers would first convert the
    // Veltrace pointer to its base, which hides any offset between the two.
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
        // The block keeps this reference from being used after deleteMe below has destroyed the
        // object.
        Veltrace& used = Object(*getPlugin());
        ASSERT_TRUE(used.session.Update([](Session& next) {
            next = {3, 3, 2, 900.0f, true, true, 1, {1, 1, 0, 12}};
            return true;
        }));
        used.isWindowOpen = true;
        *used.enabledValue = true;
        *used.textSizeValue = 25.0f;
    }
    deleteMe();

    const Veltrace& fresh = Object(*getPlugin());

    EXPECT_EQ(fresh.session.Read().winStreak, 0);
    EXPECT_EQ(fresh.session.Read().wins, 0);
    EXPECT_EQ(fresh.session.Read().losses, 0);
    EXPECT_FALSE(fresh.isWindowOpen);
    EXPECT_FALSE(fresh.session.Read().gameEnded);
    EXPECT_FALSE(fresh.session.Read().showChanges);
    EXPECT_EQ(fresh.session.Read().currentMmr, 0.0f);
    EXPECT_EQ(fresh.session.Read().changes, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(fresh.session.Read().changesShownAt, 0);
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
    // A weak pointer watches the cell without owning it; a shared one would keep the cell alive
    // and spoil the last check.
    std::weak_ptr<bool> enabledCell = Object(hostCopy).enabledValue;

    deleteMe();

    // The handle is empty although the object lives on: deleteMe gives up only its own reference.
    EXPECT_FALSE(pluginSingleton);
    ASSERT_FALSE(enabledCell.expired());
    EXPECT_EQ(Object(hostCopy).menuTitle, "Stats/Veltrace");

    hostCopy.reset();
    EXPECT_TRUE(enabledCell.expired()) << "the object (and its cells) must go with the last reference";
}

}  // namespace
