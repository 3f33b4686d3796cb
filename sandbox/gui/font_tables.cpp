/*
 * Checks that what a glyph needs lies inside the font's bytes. TablesOf turns the table directory
 * into a map of extents, each within the bytes, and GlyphData works from that map. Usable must
 * hold before GlyphInside is asked, since the latter reads fixed fields of the tables. GlyphInside
 * checks the metrics and the glyph's extent, then walks its outline; a composite glyph leads back
 * into GlyphInside for its components.
 */
#include "sandbox/gui/font_tables.h"

#include <utility>

namespace sandbox::font {

std::optional<std::map<std::string, Table>> TablesOf(std::string_view bytes) {
    std::size_t face = 0;
    // A collection starts with this tag and holds the offset of its first face at byte 12; a plain
    // font's directory starts at 0.
    if (bytes.size() >= 16 && bytes.substr(0, 4) == "ttcf") {
        face = BigEndian(bytes, 12, 4);
    }
    // The first comparison keeps the unsigned subtraction from wrapping.
    if (face > bytes.size() || bytes.size() - face < 12) {
        return std::nullopt;
    }
    const std::size_t count = BigEndian(bytes, face + 4, 2);
    // A 12-byte header and 16 bytes a table: ten tables end at 172.
    const std::size_t directoryEnd = face + 12 + count * 16;
    if (directoryEnd > bytes.size()) {
        return std::nullopt;
    }
    std::map<std::string, Table> tables;
    for (std::size_t entry = face + 12; entry < directoryEnd; entry += 16) {
        const std::uint64_t offset = BigEndian(bytes, entry + 8, 4);
        const std::uint64_t length = BigEndian(bytes, entry + 12, 4);
        // Both values come from 32-bit fields, so their 64-bit sum cannot wrap.
        if (offset + length > bytes.size()) {
            return std::nullopt;
        }
        // A tag listed twice: the atlas builder takes the first, so the check must read that one too.
        tables.try_emplace(std::string(bytes.substr(entry, 4)), Table{offset, length});
    }
    return tables;
}

GlyphData::GlyphData(std::string_view bytes, std::map<std::string, Table> tables)
    : bytes_(bytes), tables_(std::move(tables)) {}

bool GlyphData::Usable() const {
    for (const char* tag : {"head", "hhea", "hmtx", "loca", "glyf", "maxp"}) {
        if (!tables_.contains(tag)) {
            return false;
        }
    }
    // Just long enough for the fields read later: the offset format at byte 50 of head, the count
    // of long metrics at 34 of hhea and the glyph count at 4 of maxp, two bytes each.
    return Get("head").length >= 54 && Get("hhea").length >= 36 && Get("maxp").length >= 6;
}

bool GlyphData::GlyphInside(std::uint32_t glyph, int depth) const {
    const std::uint32_t glyphs = BigEndian(bytes_, Get("maxp").offset + 4, 2);
    // The depth grows by one with each level of components, so a composite that contains itself
    // ends in a refusal instead of endless recursion.
    if (glyph >= glyphs || depth > 8 || !MetricsInside(glyph)) {
        return false;
    }
    const Table loca = Get("loca");
    const bool longOffsets = BigEndian(bytes_, Get("head").offset + 50, 2) != 0;
    const std::size_t entry = longOffsets ? 4 : 2;
    // A glyph's extent runs from its own entry to the next, so both must exist: glyph 3 with
    // two-byte entries needs 10 bytes.
    if ((static_cast<std::size_t>(glyph) + 2) * entry > loca.length) {
        return false;
    }
    const auto at = [&](std::uint32_t index) {
        const std::size_t value = BigEndian(bytes_, loca.offset + index * entry, static_cast<int>(entry));
        // Short entries store half the offset: 150 means byte 300.
        return longOffsets ? value : value * 2;
    };
    const std::size_t start = at(glyph);
    const std::size_t end = at(glyph + 1);
    if (start > end || end > Get("glyf").length) {
        return false;
    }
    if (start == end) {
        return true;  // an empty glyph: nothing is read
    }
    return OutlineInside(Get("glyf").offset + start, Get("glyf").offset + end, depth);
}

bool GlyphData::MetricsInside(std::uint32_t glyph) const {
    const std::size_t longMetrics = BigEndian(bytes_, Get("hhea").offset + 34, 2);
    const std::size_t length = Get("hmtx").length;
    // Glyphs past the long metrics share the last one's advance width, so there must be at least
    // one.
    if (longMetrics == 0) {
        return false;
    }
    // Long metrics take four bytes, and each glyph after them two for its side bearing: with three
    // long ones, glyph 4 needs 12 + 4 = 16 bytes.
    return glyph < longMetrics ? 4 * (std::size_t{glyph} + 1) <= length
                               : 4 * longMetrics + 2 * (glyph - longMetrics + 1) <= length;
}

bool GlyphData::OutlineInside(std::size_t at, std::size_t end, int depth) const {
    // The header is a contour count and a bounding box, ten bytes. The caller passes a start
    // before the end, so the subtraction does not wrap, and each later step checks the rest before
    // moving on.
    if (end - at < 10) {
        return false;
    }
    const auto contours = static_cast<std::int16_t>(BigEndian(bytes_, at, 2));
    at += 10;
    if (contours < 0) {
        return ComponentsInside(at, end, depth);
    }
    const std::size_t counts = static_cast<std::size_t>(contours) * 2;
    if (end - at < counts + 2) {
        return false;
    }
    // The last contour's end is the index of the last point: ends 3 and 7 mean eight points.
    const std::size_t points = contours == 0 ? 0 : BigEndian(bytes_, at + counts - 2, 2) + 1;
    at += counts;
    const std::size_t instructions = BigEndian(bytes_, at, 2);
    at += 2;
    if (end - at < instructions) {
        return false;
    }
    at += instructions;
    std::size_t coordinates = 0;
    for (std::size_t point = 0; point < points;) {
        if (at >= end) {
            return false;
        }
        const unsigned flags = static_cast<unsigned char>(bytes_[at++]);
        std::size_t repeat = 1;
        if ((flags & 8) != 0) {
            if (at >= end) {
                return false;
            }
            // The extra byte says how many more points share these flags.
            repeat += static_cast<unsigned char>(bytes_[at++]);
        }
        // A short coordinate takes one byte; otherwise the second flag means unchanged, with no
        // bytes, and its absence means two. Flags 42 with a repeat byte of 3 stand for four points
        // of one x byte each, so four bytes.
        const std::size_t x = (flags & 2) != 0 ? 1 : ((flags & 16) != 0 ? 0 : 2);
        const std::size_t y = (flags & 4) != 0 ? 1 : ((flags & 32) != 0 ? 0 : 2);
        coordinates += repeat * (x + y);
        point += repeat;
    }
    return end - at >= coordinates;
}

bool GlyphData::ComponentsInside(std::size_t at, std::size_t end, int depth) const {
    constexpr unsigned kWords = 1, kXyValues = 2, kScale = 8, kMore = 32, kXyScale = 64, kTwoByTwo = 128;
    for (;;) {
        if (end - at < 4) {
            return false;
        }
        const unsigned flags = BigEndian(bytes_, at, 2);
        // The atlas builder places a component only by an offset; one placed by matching points stops
        // the program on an assertion.
        if ((flags & kXyValues) == 0) {
            return false;
        }
        if (!GlyphInside(BigEndian(bytes_, at + 2, 2), depth + 1)) {
            return false;
        }
        // Flags and glyph number take four bytes, the offsets two or four, and the transform none,
        // two, four or eight: word offsets with separate x and y scales make 12.
        std::size_t size = 4 + ((flags & kWords) != 0 ? 4 : 2);
        size += (flags & kScale) != 0 ? 2 : (flags & kXyScale) != 0 ? 4 : (flags & kTwoByTwo) != 0 ? 8 : 0;
        if (end - at < size) {
            return false;
        }
        at += size;
        if ((flags & kMore) == 0) {
            return true;
        }
    }
}

}  // namespace sandbox::font
