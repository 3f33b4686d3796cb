#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "sandbox/window/library_watch.h"
#include "support/temporary_folder.h"

namespace {

using sandbox::app::LibraryWatch;
using namespace std::chrono_literals;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Time is handed in, so the quiet period is exact: a version is taken once it has been left alone for
// the whole period, once; every write in between starts the period again; a missing file is never taken.
TEST(LibraryWatch, TakesEachReplacedVersionOnceItHasBeenLeftAlone) {
    const veltrace::test::TemporaryFolder folder("veltrace-watch");
    const auto file = folder.path() / "libplugin.so";
    Write(file, "first build");
    const LibraryWatch::Clock::time_point start{};
    LibraryWatch watch(file, 500ms);
    EXPECT_FALSE(watch.Settled(start + 1s)) << "the file as it was at the start counts as taken";

    Write(file, "second");
    EXPECT_FALSE(watch.Settled(start + 2s));
    Write(file, "second build, a longer one");  // a step of the same rebuild
    EXPECT_FALSE(watch.Settled(start + 2s + 400ms));
    EXPECT_FALSE(watch.Settled(start + 2s + 800ms)) << "the last write started the quiet period again";
    EXPECT_TRUE(watch.Settled(start + 2s + 900ms));
    EXPECT_FALSE(watch.Settled(start + 5s)) << "taken once";

    std::filesystem::remove(file);
    EXPECT_FALSE(watch.Settled(start + 6s));
    EXPECT_FALSE(watch.Settled(start + 8s)) << "a missing file is not taken";
    Write(file, "third build");
    EXPECT_FALSE(watch.Settled(start + 9s));
    EXPECT_TRUE(watch.Settled(start + 10s));
}

}  // namespace
