/*
 * Checks the exported plug-in record at its byte offsets instead of through its fields, so a
 * moved, resized or reordered field fails even where the code still compiles. The record is copied
 * into a byte array, from which numbers and text pointers are then read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "plugin/entry_points.h"

namespace {

// The host reads the record as raw little-endian bytes, so that is how it is checked here.
std::array<unsigned char, 64> DescriptorBytes() {
    std::array<unsigned char, 64> bytes{};
    std::memcpy(bytes.data(), &exports, bytes.size());
    return bytes;
}

std::uint64_t Word(const std::array<unsigned char, 64>& bytes, std::size_t offset) {
    std::uint64_t word = 0;
    // Copied because a byte array need not be aligned for a 64-bit read.
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

std::string_view TextAt(const std::array<unsigned char, 64>& bytes, std::size_t offset) {
    const auto* text = reinterpret_cast<const char*>(Word(bytes, offset));
    // A null pointer must not reach string_view, which would look for its terminator.
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

TEST(PluginDescriptor, LaysOutSixtyFourBytesAsTheHostReadsThem) {
    const std::array<unsigned char, 64> bytes = DescriptorBytes();

    const std::array<unsigned char, 8> version{95, 0, 0, 0, 0, 0, 0, 0};
    const std::array<unsigned char, 8> kind{1, 0, 0, 0, 0, 0, 0, 0};
    // All eight bytes are compared, so the upper ones must be zero as well.
    EXPECT_TRUE(std::equal(version.begin(), version.end(), bytes.begin()));
    EXPECT_TRUE(std::equal(kind.begin(), kind.end(), bytes.begin() + 40));

    EXPECT_TRUE(TextAt(bytes, 8).ends_with("plugin/veltrace.cpp")) << TextAt(bytes, 8);
    EXPECT_EQ(TextAt(bytes, 16), "Veltrace");
    EXPECT_EQ(TextAt(bytes, 24), "write a plugin description here");
    EXPECT_EQ(TextAt(bytes, 32), "1.0.0.162");
    EXPECT_EQ(Word(bytes, 48), reinterpret_cast<std::uintptr_t>(&getPlugin));
    EXPECT_EQ(Word(bytes, 56), reinterpret_cast<std::uintptr_t>(&deleteMe));
}

}  // namespace
