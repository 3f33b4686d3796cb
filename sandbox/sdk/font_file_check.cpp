/*
 * Decides whether a font's bytes can go to the atlas builder, stb_truetype, which does not check
 * its reads. FreeType first opens the font and loads the overlay's characters; then the table
 * directory is parsed, a character map chosen and each atlas character turned into a glyph number.
 * Those glyphs are bounds-checked through GlyphData before stb_truetype measures them. The order
 * matters, since each stage relies on offsets the one before has proved to be inside the bytes.
 * The first failure ends the check with a readable reason, and an empty result means the font
 * passed.
 */
#include "sandbox/sdk/font_file_check.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_truetype.h>

namespace sandbox {

namespace {

// Joins `size` bytes, at most 4, highest first: 01 02 gives 258. It checks no bounds, so callers
// must have done so. The unsigned char cast keeps a byte such as FF from being sign-extended over
// the bytes already read.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Offsets count from the start of the whole file, not from the face, so they can index the bytes
// directly.
struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The first face's tables; empty when the directory, or a table it lists, is not inside the bytes.
std::optional<std::map<std::string, Table>> TablesOf(std::string_view bytes) {
    std::size_t face = 0;
    // A "ttcf" file is a collection of faces, with the first one's offset stored at byte 12; a
    // plain font starts at 0.
    if (bytes.size() >= 16 && bytes.substr(0, 4) == "ttcf") face = BigEndian(bytes, 12, 4);
    // Testing `face > bytes.size()` first keeps the unsigned subtraction from wrapping round.
    if (face > bytes.size() || bytes.size() - face < 12) return std::nullopt;
    const std::size_t count = BigEndian(bytes, face + 4, 2);
    // The directory is a 12-byte header and 16 bytes per table, so 10 tables in a face at 0 end at
    // byte 172.
    const std::size_t directoryEnd = face + 12 + count * 16;
    if (directoryEnd > bytes.size()) return std::nullopt;
    std::map<std::string, Table> tables;
    for (std::size_t entry = face + 12; entry < directoryEnd; entry += 16) {
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap and slip under the
        // size.
        const std::uint64_t offset = BigEndian(bytes, entry + 8, 4);
        const std::uint64_t length = BigEndian(bytes, entry + 12, 4);
        if (offset + length > bytes.size()) return std::nullopt;
        tables[std::string(bytes.substr(entry, 4))] = Table{offset, length};
    }
    return tables;
}

// stb_truetype reads a glyph's outline, box and metrics without bounds checks: every byte it would
// read for the glyph must lie inside its table.
class GlyphData {
public:
    GlyphData(std::string_view bytes, std::map<std::string, Table> tables) : bytes_(bytes), tables_(std::move(tables)) {}

    // Must hold before GlyphInside is called: Get throws on a missing tag, and the lengths cover
    // the fixed fields read later, at bytes 50-51 of "head", 34-35 of "hhea" and 4-5 of "maxp".
    bool Usable() const {
        for (const char* tag : {"head", "hhea", "hmtx", "loca", "glyf", "maxp"}) {
            if (!tables_.contains(tag)) return false;
        }
        return Get("head").length >= 54 && Get("hhea").length >= 36 && Get("maxp").length >= 6;
    }

    // Composite glyphs come back here through ComponentsInside with `depth` one higher. The limit
    // of 8 ends the recursion when glyphs refer to each other in a circle.
    bool GlyphInside(std::uint32_t glyph, int depth = 0) const {
        const std::uint32_t glyphs = BigEndian(bytes_, Get("maxp").offset + 4, 2);
        if (glyph >= glyphs || depth > 8 || !MetricsInside(glyph)) return false;
        const Table loca = Get("loca");
        const bool longOffsets = BigEndian(bytes_, Get("head").offset + 50, 2) != 0;
        const std::size_t entry = longOffsets ? 4 : 2;
        // A glyph's extent needs its own "loca" entry and the next one. Glyph 3 with 2-byte
        // entries therefore needs (3 + 2) * 2 = 10 bytes.
        if ((static_cast<std::size_t>(glyph) + 2) * entry > loca.length) return false;
        const auto at = [&](std::uint32_t index) {
            const std::size_t value = BigEndian(bytes_, loca.offset + index * entry, static_cast<int>(entry));
            // Short entries store half the real offset, so 50 means byte 100.
            return longOffsets ? value : value * 2;
        };
        const std::size_t start = at(glyph);
        const std::size_t end = at(glyph + 1);
        if (start > end || end > Get("glyf").length) return false;
        if (start == end) return true;  // an empty glyph: nothing is read
        return OutlineInside(Get("glyf").offset + start, Get("glyf").offset + end, depth);
    }

private:
    Table Get(const char* tag) const { return tables_.at(tag); }

    // The first `longMetrics` glyphs have 4 bytes each in "hmtx" and the rest 2. With 2 long
    // entries, glyph 4 needs 4 * 2 + 2 * 3 = 14 bytes. Zero long entries are refused because later
    // glyphs take their advance from the last long one.
    bool MetricsInside(std::uint32_t glyph) const {
        const std::size_t longMetrics = BigEndian(bytes_, Get("hhea").offset + 34, 2);
        const std::size_t length = Get("hmtx").length;
        if (longMetrics == 0) return false;
        return glyph < longMetrics ? 4 * (glyph + 1) <= length
                                   : 4 * longMetrics + 2 * (glyph - longMetrics + 1) <= length;
    }

    // Walks the outline from `at`, which never passes `end`; each `end - at` depends on that,
    // being unsigned. The first 10 bytes are the contour count and the box.
    bool OutlineInside(std::size_t at, std::size_t end, int depth) const {
        if (end - at < 10) return false;
        // Read as signed, since a negative count marks a glyph built from other glyphs.
        const auto contours = static_cast<std::int16_t>(BigEndian(bytes_, at, 2));
        at += 10;
        if (contours < 0) return ComponentsInside(at, end, depth);
        const std::size_t counts = static_cast<std::size_t>(contours) * 2;
        // The 2 extra bytes are the instruction length that follows the contour end points.
        if (end - at < counts + 2) return false;
        // The last contour's end point is the highest point index: ends of 3 and 7 mean 8 points.
        // With no contours there is no such entry to read.
        const std::size_t points = contours == 0 ? 0 : BigEndian(bytes_, at + counts - 2, 2) + 1;
        at += counts;
        const std::size_t instructions = BigEndian(bytes_, at, 2);
        at += 2;
        if (end - at < instructions) return false;
        at += instructions;
        std::size_t coordinates = 0;
        // Coordinate sizes are known only from the flags, so the flags are walked first and the
        // bytes added up. A flag with bit 8 set is followed by a count of further points sharing
        // it.
        for (std::size_t point = 0; point < points;) {
            if (at >= end) return false;
            const unsigned flags = static_cast<unsigned char>(bytes_[at++]);
            std::size_t repeat = 1;
            if ((flags & 8) != 0) {
                if (at >= end) return false;
                repeat += static_cast<unsigned char>(bytes_[at++]);
            }
            // A coordinate takes 1 byte when short, none when it repeats the previous value,
            // otherwise 2. A flag of 8 with a repeat count of 3 covers 4 points and adds 4 * (2 +
            // 2) = 16 bytes.
            const std::size_t x = (flags & 2) != 0 ? 1 : ((flags & 16) != 0 ? 0 : 2);
            const std::size_t y = (flags & 4) != 0 ? 1 : ((flags & 32) != 0 ? 0 : 2);
            coordinates += repeat * (x + y);
            point += repeat;
        }
        return end - at >= coordinates;
    }

    // Each component has flags and a glyph number (4 bytes), two arguments (2 or 4 bytes) and an
    // optional transform of 2, 4 or 8 bytes. Words plus a single scale make 4 + 4 + 2 = 10. A
    // round moves on by at least 6 bytes, so the loop ends.
    bool ComponentsInside(std::size_t at, std::size_t end, int depth) const {
        constexpr unsigned kWords = 1, kScale = 8, kMore = 32, kXyScale = 64, kTwoByTwo = 128;
        for (;;) {
            if (end - at < 4) return false;
            const unsigned flags = BigEndian(bytes_, at, 2);
            // The component is a full glyph of its own, so its metrics and outline must pass as
            // well.
            if (!GlyphInside(BigEndian(bytes_, at + 2, 2), depth + 1)) return false;
            std::size_t size = 4 + ((flags & kWords) != 0 ? 4 : 2);
            size += (flags & kScale) != 0 ? 2 : (flags & kXyScale) != 0 ? 4 : (flags & kTwoByTwo) != 0 ? 8 : 0;
            if (end - at < size) return false;
            at += size;
            if ((flags & kMore) == 0) return true;
        }
    }

    std::string_view bytes_;
    std::map<std::string, Table> tables_;
};

// stb_truetype's character lookup, with every read checked against the bytes: stb_truetype itself
// trusts the character map's lengths and search fields. Nothing when a read would leave the bytes or the
// map is of a kind stb_truetype does not read (it would stop on an assertion).
class CharacterMap {
public:
    // Find must have returned true before Glyph is called, as it sets `map_`.
    explicit CharacterMap(std::string_view bytes) : bytes_(bytes) {}

    // Picks the map as stb_truetype does: the last Unicode one. False when the records leave the table.
    bool Find(const Table& cmap) {
        if (cmap.length < 4) return false;
        const std::size_t count = BigEndian(bytes_, cmap.offset + 2, 2);
        if (4 + count * 8 > cmap.length) return false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = cmap.offset + 4 + 8 * i;
            const std::uint32_t platform = BigEndian(bytes_, record, 2);
            const std::uint32_t encoding = BigEndian(bytes_, record + 2, 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                // The record's offset counts from the start of "cmap". It is not checked here;
                // Read does that on each access. A later match overwrites an earlier one, which
                // makes the last one win.
                map_ = cmap.offset + BigEndian(bytes_, record + 4, 4);
            }
        }
        return map_ != 0;
    }

    // Two kinds of failure are kept apart: an empty result means the map cannot be read, while 0
    // means it was read and has no glyph for the character.
    std::optional<std::uint32_t> Glyph(std::uint32_t codepoint) const {
        const auto format = Read(map_, 2);
        if (!format) return std::nullopt;
        switch (*format) {
            case 0: {
                const auto size = Read(map_ + 2, 2);
                if (!size) return std::nullopt;
                // The size includes the 6-byte header, so a map of 262 bytes covers codepoints 0
                // to 255.
                if (codepoint + 6 >= *size) return 0;
                return Read(map_ + 6 + codepoint, 1);
            }
            case 6: {
                const auto first = Read(map_ + 6, 2);
                const auto count = Read(map_ + 8, 2);
                if (!first || !count) return std::nullopt;
                // With a first code of 32 and a count of 95, codepoints 32 to 126 are covered.
                if (codepoint < *first || codepoint >= *first + *count) return 0;
                return Read(map_ + 10 + (codepoint - *first) * 2, 2);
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

private:
    // The lookups below go through here; the 64-bit sum cannot wrap for offsets built from the
    // file's 16-bit and 32-bit fields.
    std::optional<std::uint32_t> Read(std::uint64_t at, int size) const {
        if (at + static_cast<std::uint64_t>(size) > bytes_.size()) return std::nullopt;
        return BigEndian(bytes_, static_cast<std::size_t>(at), size);
    }

    std::optional<std::uint32_t> SegmentGlyph(std::uint32_t codepoint) const {
        const auto segCountX2 = Read(map_ + 6, 2);
        const auto searchRangeX2 = Read(map_ + 8, 2);
        const auto selector = Read(map_ + 10, 2);
        const auto rangeShiftX2 = Read(map_ + 12, 2);
        if (!segCountX2 || !searchRangeX2 || !selector || !rangeShiftX2) return std::nullopt;
        // The map stores this count and the search fields doubled, as byte sizes, hence the
        // halving.
        const std::uint64_t segments = *segCountX2 >> 1;
        std::uint64_t searchRange = *searchRangeX2 >> 1;
        std::uint32_t entrySelector = *selector;
        const std::uint64_t rangeShift = *rangeShiftX2 >> 1;
        const std::uint64_t endCount = map_ + 14;
        std::uint64_t search = endCount;
        if (codepoint > 0xFFFF) return 0;
        const auto shifted = Read(search + rangeShift * 2, 2);
        if (!shifted) return std::nullopt;
        if (codepoint >= *shifted) search += rangeShift * 2;
        // Steps back one 2-byte entry so that the loop can move forward past end codes lower than
        // the codepoint; the matching step forward follows the loop.
        search -= 2;
        while (entrySelector != 0) {
            searchRange >>= 1;
            const auto end = Read(search + searchRange * 2, 2);
            if (!end) return std::nullopt;
            if (codepoint > *end) search += searchRange * 2;
            --entrySelector;
        }
        search += 2;
        if (search < endCount) return std::nullopt;
        const std::uint64_t item = (search - endCount) >> 1;
        // After the end codes come 2 spare bytes, then start codes, deltas and range offsets, one
        // 2-byte entry per segment in each. With 4 segments they begin at bytes 24, 32 and 40 of
        // the map.
        const auto start = Read(map_ + 14 + segments * 2 + 2 + 2 * item, 2);
        const auto last = Read(endCount + 2 * item, 2);
        if (!start || !last) return std::nullopt;
        if (codepoint < *start || codepoint > *last) return 0;
        const std::uint64_t rangeOffsetAt = map_ + 14 + segments * 6 + 2 + 2 * item;
        const auto offset = Read(rangeOffsetAt, 2);
        if (!offset) return std::nullopt;
        if (*offset == 0) {
            const auto delta = Read(map_ + 14 + segments * 4 + 2 + 2 * item, 2);
            if (!delta) return std::nullopt;
            // The sum wraps at 65536, which lets a delta act as negative: 65 + 65508 gives glyph
            // 37.
            return (codepoint + *delta) & 0xFFFF;
        }
        return Read(*offset + codepoint * 2 + rangeOffsetAt, 2);
    }

    // Binary search over 12-byte groups (first code, last code, glyph) after a 16-byte header. It
    // needs the groups in ascending order; a codepoint in none of them gives 0.
    std::optional<std::uint32_t> GroupGlyph(std::uint32_t codepoint, bool sequential) const {
        const auto groups = Read(map_ + 12, 4);
        if (!groups) return std::nullopt;
        std::int64_t low = 0;
        std::int64_t high = static_cast<std::int64_t>(*groups);
        while (low < high) {
            const std::int64_t middle = low + ((high - low) >> 1);
            const std::uint64_t group = map_ + 16 + static_cast<std::uint64_t>(middle) * 12;
            const auto first = Read(group, 4);
            const auto last = Read(group + 4, 4);
            const auto glyph = Read(group + 8, 4);
            if (!first || !last || !glyph) return std::nullopt;
            if (codepoint < *first) {
                high = middle;
            } else if (codepoint > *last) {
                low = middle + 1;
            } else {
                // In a sequential group starting at code 32 with glyph 3, codepoint 65 gives 3 +
                // 65 - 32 = 36. Otherwise the whole group shares one glyph.
                return sequential ? *glyph + codepoint - *first : *glyph;
            }
        }
        return 0;
    }

    std::string_view bytes_;
    std::uint64_t map_ = 0;
};

// Frees FreeType's objects on each early return of the check. The face goes first because it
// belongs to the library, and the null tests cover a start or an open that failed.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

}  // namespace

std::optional<std::string> CheckFontBytes(std::string_view bytes, float pixelSize) {
    FreeTypeFace font;
    if (FT_Init_FreeType(&font.library) != 0) return "the font library could not start";
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
    // FreeType reads from the caller's memory without copying it, so `bytes` must stay valid until
    // `font` is destroyed.
    if (FT_New_Memory_Face(font.library, data, static_cast<FT_Long>(bytes.size()), 0, &font.face) != 0) {
        return "not a font file FreeType can open";
    }
    if (!FT_IS_SFNT(font.face)) return "not a TrueType or OpenType font";
    for (const char character : kOverlayCharacters) {
        const FT_UInt glyph = FT_Get_Char_Index(font.face, static_cast<FT_ULong>(character));
        if (glyph == 0) return fmt::format("it has no glyph for \"{}\"", character);
        // Loading in font units without hinting needs no pixel size to be set and still makes
        // FreeType parse the outline.
        if (FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
            return fmt::format("its glyph for \"{}\" is damaged", character);
        }
    }
    auto tables = TablesOf(bytes);
    if (!tables) return "its table directory points past the end of the file";
    CharacterMap characters(bytes);
    if (!tables->contains("cmap") || !characters.Find(tables->at("cmap"))) {
        return "it has no character map the atlas builder reads";
    }
    // The tables are moved away here, so the lookup of "cmap" has to come earlier.
    const GlyphData glyphData(bytes, std::move(*tables));
    if (!glyphData.Usable()) return "it lacks a table the atlas builder reads";
    // The atlas builder finds glyphs its own way (a character map's search fields FreeType ignores).
    std::map<int, std::uint32_t> glyphs;
    for (int codepoint = kFirstAtlasCharacter; codepoint <= kLastAtlasCharacter; ++codepoint) {
        const auto glyph = characters.Glyph(static_cast<std::uint32_t>(codepoint));
        if (!glyph) return fmt::format("its character map reaches past the end of the file at U+{:04X}", codepoint);
        glyphs[codepoint] = *glyph;
    }
    for (const char character : kOverlayCharacters) {
        // Glyph 0 is the "missing" glyph. `at` throws for a character outside the atlas range, so
        // kOverlayCharacters must stay within it.
        if (glyphs.at(static_cast<unsigned char>(character)) == 0) {
            return fmt::format("the atlas builder finds no glyph for \"{}\" in it", character);
        }
    }
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(raw, 0);
    stbtt_fontinfo info;
    if (offset < 0 || stbtt_InitFont(&info, raw, offset) == 0) return "the atlas builder cannot open it";
    // The atlas scales glyphs by the font's ascent and descent; a font that claims almost none would
    // make every glyph a huge bitmap.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
    // Catches equal ascent and descent too, where the division gives infinity.
    if (!std::isfinite(scale) || scale <= 0.0f) return "its ascent and descent give no usable scale";
    const int largest = static_cast<int>(pixelSize) * kLargestGlyphEms;
    // Every glyph of the range the atlas builds by default (Latin-1), and the fallback glyph.
    for (const auto& [codepoint, glyphIndex] : glyphs) {
        const int glyph = static_cast<int>(glyphIndex);
        // Has to come before stbtt_GetGlyphBitmapBox, which reads the glyph's data without such a
        // check.
        if (!glyphData.GlyphInside(glyphIndex)) {
            return fmt::format("its glyph for U+{:04X} reaches past its table", codepoint);
        }
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        // An inverted box is refused along with one wider or higher than `largest`, whose pixel
        // size was cut to a whole number first.
        if (x1 < x0 || y1 < y0 || x1 - x0 > largest || y1 - y0 > largest) {
            return fmt::format("its glyph for U+{:04X} is {} x {} pixels at {} pixels high", codepoint, x1 - x0,
                               y1 - y0, pixelSize);
        }
    }
    return std::nullopt;
}

}  // namespace sandbox
