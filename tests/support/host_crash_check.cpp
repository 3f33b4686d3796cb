#include "support/host_crash_check.h"

#include <gtest/gtest.h>

#include "sandbox/game/crash_record.h"

namespace veltrace::test {

void ExpectHostCrash(const std::string& text) {
    const auto crash = sandbox::TakeCrash();
    if (!crash) {
        ADD_FAILURE() << "the host recorded no crash; expected \"" << text << "\"";
        return;
    }
    EXPECT_EQ(*crash, text);
}

namespace {

// End events reach listeners in reverse order, so this failure is counted before the test's result is
// printed.
class HostCrashCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (const auto crash = sandbox::TakeCrash()) {
            ADD_FAILURE() << "the plug-in would have crashed the game under the real host: " << *crash;
        }
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HostCrashCheck());
    return true;
}();

}  // namespace

}  // namespace veltrace::test
