// std::_Large_power_data, which MSVC's static runtime library provides for std::from_chars of floating
// point: 10^10, 10^20, ... 10^380 as little-endian 32-bit limbs, each without its low zero limbs, one
// after the other, in the order and sizes <charconv>'s index expects. Computed here at compile time.

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace {

constexpr std::size_t kTableSize = 578;
constexpr int kPowers = 38;

constexpr std::array<std::uint32_t, kTableSize> PowersOfTen() {
    std::array<std::uint32_t, kTableSize> table{};
    std::array<std::uint32_t, 48> limbs{};
    limbs[0] = 1;
    std::size_t used = 1;
    std::size_t at = 0;
    for (int power = 1; power <= kPowers; ++power) {
        // 10^10 does not fit a limb: two multiplications by 10^5.
        for (int half = 0; half < 2; ++half) {
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < used; ++i) {
                const std::uint64_t product = std::uint64_t{limbs[i]} * 100000u + carry;
                limbs[i] = static_cast<std::uint32_t>(product);
                carry = product >> 32;
            }
            if (carry != 0) {
                limbs[used++] = static_cast<std::uint32_t>(carry);
            }
        }
        std::size_t zeroes = 0;
        while (limbs[zeroes] == 0) {
            ++zeroes;
        }
        for (std::size_t i = zeroes; i < used; ++i) {
            table[at++] = limbs[i];
        }
    }
    if (at != kTableSize) {
        throw "the table's size differs from <charconv>'s";
    }
    return table;
}

constexpr auto kTable = PowersOfTen();

}  // namespace

// 578 = 512 + 64 + 2 entries, spelled out by doubling.
#define VELTRACE_ENTRIES_1(n) kTable[n]
#define VELTRACE_ENTRIES_2(n) VELTRACE_ENTRIES_1(n), VELTRACE_ENTRIES_1((n) + 1)
#define VELTRACE_ENTRIES_4(n) VELTRACE_ENTRIES_2(n), VELTRACE_ENTRIES_2((n) + 2)
#define VELTRACE_ENTRIES_8(n) VELTRACE_ENTRIES_4(n), VELTRACE_ENTRIES_4((n) + 4)
#define VELTRACE_ENTRIES_16(n) VELTRACE_ENTRIES_8(n), VELTRACE_ENTRIES_8((n) + 8)
#define VELTRACE_ENTRIES_32(n) VELTRACE_ENTRIES_16(n), VELTRACE_ENTRIES_16((n) + 16)
#define VELTRACE_ENTRIES_64(n) VELTRACE_ENTRIES_32(n), VELTRACE_ENTRIES_32((n) + 32)
#define VELTRACE_ENTRIES_128(n) VELTRACE_ENTRIES_64(n), VELTRACE_ENTRIES_64((n) + 64)
#define VELTRACE_ENTRIES_256(n) VELTRACE_ENTRIES_128(n), VELTRACE_ENTRIES_128((n) + 128)
#define VELTRACE_ENTRIES_512(n) VELTRACE_ENTRIES_256(n), VELTRACE_ENTRIES_256((n) + 256)

namespace std {
extern const uint32_t _Large_power_data[kTableSize] = {VELTRACE_ENTRIES_512(0), VELTRACE_ENTRIES_64(512),
                                                       VELTRACE_ENTRIES_2(576)};
}  // namespace std
