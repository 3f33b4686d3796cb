#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "overlay/icons_and_font.h"
#include "overlay/overlay_rows.h"
#include "sandbox/stage/data_folder.h"
#include "support/file_text.h"
#include "tracking/session.h"

namespace {

using veltrace::overlay::kOverlayRows;

std::vector<std::string> RowIcons() {
    std::vector<std::string> icons;
    for (const auto& row : kOverlayRows) {
        icons.emplace_back(row.iconFile);
    }
    return icons;
}

// Every list of the icons outside the plug-in is the rows' list, in the rows' order: the package's
// (assets/overlay-icons.txt, which the packaging and its checks read) and the sandbox's data folder's.
// The sandbox's font is the one the plug-in asks for.
TEST(OverlayRows, EveryListOfTheIconsOutsideThePlugInIsTheRows) {
    const std::filesystem::path assets = std::filesystem::path(VELTRACE_SOURCE_DIR) / "assets";
    std::istringstream listed(veltrace::test::ReadFileText(assets / "overlay-icons.txt"));
    std::vector<std::string> packaged;
    for (std::string line; std::getline(listed, line);) {
        packaged.push_back(line);
    }
    EXPECT_EQ(packaged, RowIcons());
    EXPECT_EQ(std::vector<std::string>(sandbox::app::kOverlayIcons.begin(), sandbox::app::kOverlayIcons.end()),
              RowIcons());
    for (const std::string& icon : RowIcons()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / icon)) << icon;
    }
    EXPECT_STREQ(sandbox::app::kOverlayFontFile, veltrace::overlay::kOverlayFontFile);
}

// Each slot of the session is shown by exactly one row, so no change goes unseen or shows twice.
TEST(OverlayRows, EachSlotHasOneRow) {
    std::array<int, kSlotCount> rowsPerSlot{};
    for (const auto& row : kOverlayRows) {
        ASSERT_LT(row.slot, kSlotCount);
        ++rowsPerSlot[row.slot];
    }
    EXPECT_TRUE(std::all_of(rowsPerSlot.begin(), rowsPerSlot.end(), [](int rows) { return rows == 1; }));
}

TEST(OverlayRows, ValueTextsAndTheLossesRowsColourRule) {
    Session moment;
    moment.winStreak = 3;
    moment.wins = 12;
    moment.losses = 7;
    moment.currentMmr = 1012.5f;
    const char* const expected[] = {"3w", "12", "7", "1012"};
    for (std::size_t row = 0; row < kOverlayRows.size(); ++row) {
        EXPECT_EQ(kOverlayRows[row].valueText(moment).view(), expected[row]) << row;
        EXPECT_EQ(kOverlayRows[row].goodNews,
                  row == 2 ? veltrace::overlay::GoodNews::Drop : veltrace::overlay::GoodNews::Rise)
            << row;
    }
}

}  // namespace
