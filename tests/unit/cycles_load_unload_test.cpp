// The built plug-in loaded, played, drawn and unloaded again and again in one host. Run under the
// address and leak sanitizers this shows that no cycle leaks or touches freed memory, and the check
// that the library is gone from the process after each unload makes any later call into it fatal.
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/veltrace.h"
#include "sandbox/stage/data_folder.h"
#include "sandbox/stage/plugin_slot.h"
#include "sandbox/game/host.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/loader/plugin_loader.h"
#include "sandbox/gui/host_gui_assets.h"
#include "support/temporary_folder.h"

namespace {

using sandbox::Host;
using sandbox::PlayerRole;

// 400 cycles in all for `make test`, in shards that ctest runs side by side, each in a host of its own:
// a load costs the dynamic linker's relocation of the whole library, which is slow under the
// sanitizers. VELTRACE_CYCLES sets another total: `make soak` runs 10,000.
constexpr int kShards = 4;
int TotalCycles() {
    const char* text = std::getenv("VELTRACE_CYCLES");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 400;
}
int CyclesPerShard() { return (TotalCycles() + kShards - 1) / kShards; }
constexpr int kRankedDoubles = 11;
constexpr const char* kWindow = "Stats/Veltrace";

std::filesystem::path WithIcons(const std::filesystem::path& folder) {
    EXPECT_EQ(sandbox::app::InstallPluginAssets(std::filesystem::path(VELTRACE_SOURCE_DIR) / "assets", folder),
              std::nullopt);
    return folder;
}

bool LibraryIsMapped(const char* path) {
    void* handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    ::dlclose(handle);
    return true;
}

// The sanitizers' allocators answer how much is allocated; glibc's does through mallinfo2.
// GCC ships no header that declares it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
std::size_t HeapInUse() {
    if (&__sanitizer_get_current_allocated_bytes != nullptr) {
        return __sanitizer_get_current_allocated_bytes();
    }
    return mallinfo2().uordblks;
}

// A host with a data folder of its own on virtual time, and what a match and an unloaded plug-in get.
template <typename Base>
class CyclesFixture : public Base {
protected:
    CyclesFixture() : folder_(WithIcons(temporary_.path())), host_(Options(folder_)) {
        sandbox::clock::UseVirtualTime(1'000'000'000);
    }
    ~CyclesFixture() override { sandbox::clock::UseRealTime(); }

    static sandbox::HostOptions Options(const std::filesystem::path& folder) {
        sandbox::HostOptions options;
        options.dataFolder = folder;
        options.resolution = "800x600";
        return options;
    }

    // A match the local player's team wins or loses, its rating report, the window sync and the frames
    // of the pop-up period up to its end.
    void PlayMatch(bool won, float rating) {
        host_.JoinGame(kRankedDoubles, true);
        host_.FireStatTicker(host_.PlayerPri(won ? PlayerRole::Mate : PlayerRole::Opponent), "Win");
        host_.SetRating(host_.PlayerUid(PlayerRole::Self), kRankedDoubles, rating);
        host_.ReportRating(host_.PlayerUid(PlayerRole::Self));
        host_.Tick();
        for (const double seconds : {0.0, 0.5, 4.5, 5.5}) {
            sandbox::clock::AdvanceNanoseconds(static_cast<std::int64_t>(seconds * 1e9));
            ASSERT_NE(host_.RunGuiFrame(), nullptr);
        }
    }

    // What reaches a plug-in, sent after it is gone. Without a controller a live hook would log.
    void SendEverything() {
        host_.RemoveLocalController();
        host_.FireStatTicker(host_.PlayerPri(PlayerRole::Mate), "Win");
        host_.ReportRating(host_.PlayerUid(PlayerRole::Self));
        host_.Tick();
        host_.ExecuteConsoleLine(std::string("togglemenu ") + kWindow);
        host_.ExecuteConsoleLine("MMRStatScale 20");
        host_.SetSettingsOpen(true);
        ASSERT_NE(host_.RunGuiFrame(), nullptr);
        host_.SetSettingsOpen(false);
        host_.LeaveGame();
        host_.RestoreLocalController();
    }

    // No plug-in line and no plug-in failure since the console was last cleared.
    void ExpectNothingCalled() {
        const auto lines = host_.ConsoleLines();
        ASSERT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line == "Null controller" || line.starts_with("[sandbox] A plug-in");
        })) << "a released plug-in was called";
    }

    veltrace::test::TemporaryFolder temporary_{"veltrace-cycles"};
    std::filesystem::path folder_;
    Host host_;
};

class LoadUnloadCycles : public CyclesFixture<::testing::TestWithParam<int>> {
protected:
    ~LoadUnloadCycles() override { loader_.UnloadAll(); }

    sandbox::PluginLoader loader_{host_};
};

TEST_P(LoadUnloadCycles, EveryCyclePlaysAMatchAndLeavesNothingBehind) {
    const std::size_t imagesBefore = host_.GuiAssets().Images().RecordCount();
    const int cycles = CyclesPerShard();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("shard " + std::to_string(GetParam()) + ", cycle " + std::to_string(cycle));
        host_.ClearConsole();
        const auto id = loader_.Load(VELTRACE_PLUGIN_LIBRARY);
        ASSERT_TRUE(id);
        // Set on the console as a user would; the window opens at the rating report's window sync.
        host_.ExecuteConsoleLine("enableMMRStatDisplay 1");

        const bool won = cycle % 3 != 2;
        ASSERT_NO_FATAL_FAILURE(PlayMatch(won, 1000.0f + static_cast<float>(cycle % 50)));
        ASSERT_TRUE(host_.IsWindowOpen(kWindow));
        {
            // The object comes from the loaded library: its fields are read, none of its code is run
            // from here, and no handle of it (whose control block is the library's) outlives this block.
            const auto object = loader_.Plugin(*id);
            const auto& plugin = static_cast<const Veltrace&>(*object);
            ASSERT_EQ(plugin.session.Read().wins + plugin.session.Read().losses, 1);
            ASSERT_EQ(plugin.session.Read().wins, won ? 1 : 0);
            ASSERT_FALSE(plugin.session.Read().showChanges) << "the frame after five seconds ends the pop-up period";
        }

        ASSERT_TRUE(loader_.Unload(*id));
        ASSERT_FALSE(LibraryIsMapped(VELTRACE_PLUGIN_LIBRARY));
        ASSERT_TRUE(host_.WindowNames().empty());
        ASSERT_EQ(host_.GuiAssets().Images().RecordCount(), imagesBefore);

        host_.ClearConsole();
        ASSERT_NO_FATAL_FAILURE(SendEverything());
        ASSERT_NO_FATAL_FAILURE(ExpectNothingCalled());
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, LoadUnloadCycles, ::testing::Range(0, kShards));

class PluginReloadCycles : public CyclesFixture<::testing::Test> {};

// `plugin unload` and `plugin load` again and again, as a developer does all day (200 times in `make test`,
// 1,000 in `make soak`): each new object finds the settings of the one before (saved with its console
// variables as it went), nothing reaches an unloaded plug-in, and the heap is as large after the last
// cycle as after the hundredth.
TEST_F(PluginReloadCycles, SettingsSurviveNothingReachesAnUnloadedPluginAndMemoryStaysFlat) {
    const int kCycles = std::max(200, TotalCycles() / 10);
    constexpr int kSettled = 100;
    // Flat to within a few dozen bytes when measured: one 20-byte object kept a cycle exceeds this over
    // the 900 cycles of `make soak`, one of 170 bytes over the 100 of `make test`.
    // AddressSanitizer's __cxa_atexit interceptor adds an exit function of its own, for no module, after
    // each of the library's static destructors; glibc keeps those records for the process, and the
    // freed records before them cannot be reused (about 130 bytes a cycle measured). ThreadSanitizer's
    // allocator still grows its own caches in the first few hundred cycles (about 170 bytes a cycle
    // between the 100th and the 200th measured). The default build holds the heap to the tight figure.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const std::size_t kMostGrowth = std::size_t{16} * 1024 + static_cast<std::size_t>(kCycles) * 256;
#else
    const std::size_t kMostGrowth = std::size_t{16} * 1024;
#endif
    sandbox::app::PluginSlot plugin(host_, VELTRACE_PLUGIN_LIBRARY);
    ASSERT_TRUE(plugin.Load());
    host_.ExecuteConsoleLine("enableMMRStatDisplay 1");
    std::size_t settledHeap = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const float size = 10.0f + static_cast<float>((cycle / 50) % 20);
        ASSERT_TRUE(host_.ExecuteConsoleLine(fmt::format("MMRStatScale {}", size)));
        ASSERT_TRUE(plugin.Unload());
        ASSERT_FALSE(LibraryIsMapped(VELTRACE_PLUGIN_LIBRARY));
        host_.ClearConsole();
        ASSERT_NO_FATAL_FAILURE(SendEverything());
        ASSERT_NO_FATAL_FAILURE(ExpectNothingCalled());
        ASSERT_EQ(host_.CvarValue("MMRStatScale"), std::nullopt) << "unloading removes the plug-in's variables";

        ASSERT_TRUE(plugin.Load());
        // The host's records of console lines and images asked for grow by design until cleared.
        host_.ClearConsole();
        host_.GuiAssets().Images().ClearOpenedPaths();
        host_.JoinGame(kRankedDoubles, true);
        host_.ReportRating(host_.PlayerUid(PlayerRole::Self));
        host_.Tick();
        ASSERT_NE(host_.RunGuiFrame(), nullptr);
        ASSERT_TRUE(host_.IsWindowOpen(kWindow)) << "the saved on/off setting opened the new object's window";
        ASSERT_EQ(host_.CvarValue("MMRStatScale"), fmt::format("{}", size));
        host_.LeaveGame();
        if (cycle + 1 == kSettled) {
            settledHeap = HeapInUse();
        }
    }
    const std::size_t lastHeap = HeapInUse();
    EXPECT_LE(lastHeap, settledHeap + kMostGrowth)
        << "after cycle " << kSettled << ": " << settledHeap << " bytes; after cycle " << kCycles << ": " << lastHeap;
}

}  // namespace
