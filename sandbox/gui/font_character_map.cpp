/*
 * Finds glyph numbers in a font's character map. Find has to succeed first: it stores in map_
 * where the chosen map starts, and Glyph reads the format there and picks a direct table, the
 * segment search or the group search. Lookups go through Read, which answers nothing when the
 * bytes run out, and that passes up to the caller. Nothing therefore means an unreadable map,
 * while 0 means a character without a glyph.
 */
#include "sandbox/gui/font_character_map.h"

namespace sandbox::font {

bool CharacterMap::Find(const Table& cmap) {
    if (cmap.length < 4) {
        return false;
    }
    const std::size_t count = BigEndian(bytes_, cmap.offset + 2, 2);
    // Four bytes of header and eight a record: two records need 20 bytes. The records are then
    // read without further checks, so the caller must pass a table that lies inside the bytes, as
    // TablesOf ensures.
    if (4 + count * 8 > cmap.length) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * i;
        const std::uint32_t platform = BigEndian(bytes_, record, 2);
        const std::uint32_t encoding = BigEndian(bytes_, record + 2, 2);
        // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the characters up
        // to U+FFFF and 10 all of Unicode. The loop does not stop at a match, so a later record
        // replaces an earlier one.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            // The record's offset counts from the start of the table. It is not checked here;
            // Glyph's first Read catches one past the end.
            map_ = cmap.offset + BigEndian(bytes_, record + 4, 4);
        }
    }
    return map_ != 0;
}

std::optional<std::uint32_t> CharacterMap::Glyph(std::uint32_t codepoint) const {
    const auto format = Read(map_, 2);
    if (!format) {
        return std::nullopt;
    }
    switch (*format) {
        case 0: {
            const auto size = Read(map_ + 2, 2);
            if (!size) {
                return std::nullopt;
            }
            // The length includes the six header bytes before the one-byte entries: with 262,
            // character 255 is the last one covered (255 + 6 = 261).
            if (codepoint + 6 >= *size) {
                return 0;
            }
            return Read(map_ + 6 + codepoint, 1);
        }
        case 6: {
            const auto first = Read(map_ + 6, 2);
            const auto count = Read(map_ + 8, 2);
            if (!first || !count) {
                return std::nullopt;
            }
            // A first character of 32 and a count of 10 cover 32 to 41.
            if (codepoint < *first || codepoint >= *first + *count) {
                return 0;
            }
            return Read(map_ + 10 + static_cast<std::size_t>(codepoint - *first) * 2, 2);
        }
        case 4:
            return SegmentGlyph(codepoint);
        case 12:
        case 13:
            return GroupGlyph(codepoint, *format == 12);
        default:
            return std::nullopt;
    }
}

std::optional<std::uint32_t> CharacterMap::Read(std::uint64_t at, int size) const {
    if (at + static_cast<std::uint64_t>(size) > bytes_.size()) {
        return std::nullopt;
    }
    return BigEndian(bytes_, static_cast<std::size_t>(at), size);
}

std::optional<std::uint32_t> CharacterMap::SegmentGlyph(std::uint32_t codepoint) const {
    const auto segCountX2 = Read(map_ + 6, 2);
    const auto searchRangeX2 = Read(map_ + 8, 2);
    const auto selector = Read(map_ + 10, 2);
    const auto rangeShiftX2 = Read(map_ + 12, 2);
    if (!segCountX2 || !searchRangeX2 || !selector || !rangeShiftX2) {
        return std::nullopt;
    }
    // The format stores these counts doubled, as byte sizes; halving gives entries. The selector
    // is the number of halving steps and is stored plain.
    const std::uint64_t segments = *segCountX2 >> 1;
    std::uint64_t searchRange = *searchRangeX2 >> 1;
    std::uint32_t entrySelector = *selector;
    const std::uint64_t rangeShift = *rangeShiftX2 >> 1;
    const std::uint64_t endCount = map_ + 14;
    std::uint64_t search = endCount;
    if (codepoint > 0xFFFF) {
        return 0;
    }
    const auto shifted = Read(search + rangeShift * 2, 2);
    if (!shifted) {
        return std::nullopt;
    }
    if (codepoint >= *shifted) {
        search += rangeShift * 2;
    }
    // The search starts one entry early and steps forward again after the loop, landing on the
    // first segment whose end is not below the character. With five segments (range 4, selector 2,
    // shift 1), a character inside the fourth moves the index to 1, back to 0, on to 2, and ends
    // at 3.
    search -= 2;
    while (entrySelector != 0) {
        searchRange >>= 1;
        const auto end = Read(search + searchRange * 2, 2);
        if (!end) {
            return std::nullopt;
        }
        if (codepoint > *end) {
            search += searchRange * 2;
        }
        --entrySelector;
    }
    search += 2;
    if (search < endCount) {
        return std::nullopt;
    }
    const std::uint64_t item = (search - endCount) >> 1;
    // The start codes follow the end codes and two bytes of padding.
    const auto start = Read(map_ + 14 + segments * 2 + 2 + 2 * item, 2);
    const auto last = Read(endCount + 2 * item, 2);
    if (!start || !last) {
        return std::nullopt;
    }
    if (codepoint < *start || codepoint > *last) {
        return 0;
    }
    const std::uint64_t rangeOffsetAt = map_ + 14 + segments * 6 + 2 + 2 * item;
    const auto offset = Read(rangeOffsetAt, 2);
    if (!offset) {
        return std::nullopt;
    }
    if (*offset == 0) {
        const auto delta = Read(map_ + 14 + segments * 4 + 2 + 2 * item, 2);
        if (!delta) {
            return std::nullopt;
        }
        // The delta works modulo 65536, so a large one acts as a subtraction: 65 + 65500 gives 29.
        return (codepoint + *delta) & 0xFFFF;
    }
    return Read(*offset + codepoint * 2 + rangeOffsetAt, 2);
}

std::optional<std::uint32_t> CharacterMap::GroupGlyph(std::uint32_t codepoint, bool sequential) const {
    const auto groups = Read(map_ + 12, 4);
    if (!groups) {
        return std::nullopt;
    }
    std::int64_t low = 0;
    std::int64_t high = static_cast<std::int64_t>(*groups);
    // Binary search over the half-open range from low to high, which relies on the groups being
    // sorted by character.
    while (low < high) {
        const std::int64_t middle = low + ((high - low) >> 1);
        const std::uint64_t group = map_ + 16 + static_cast<std::uint64_t>(middle) * 12;
        const auto first = Read(group, 4);
        const auto last = Read(group + 4, 4);
        const auto glyph = Read(group + 8, 4);
        if (!first || !last || !glyph) {
            return std::nullopt;
        }
        if (codepoint < *first) {
            high = middle;
        } else if (codepoint > *last) {
            low = middle + 1;
        } else {
            // Format 12 counts up from the group's first glyph, so the sixth character of a group
            // starting at glyph 100 gets 105; format 13 gives the whole group one glyph.
            return sequential ? *glyph + codepoint - *first : *glyph;
        }
    }
    return 0;
}

}  // namespace sandbox::font
