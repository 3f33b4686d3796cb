/*
 * Decides whether a font can go to the atlas builder, as a chain of checks that ends at the first
 * problem. FreeType goes first, then the table directory, the character map and the tables glyphs
 * need. Only after these does stb_truetype open the font, because it takes no length and cannot
 * notice the end of the bytes. The glyph numbers collected on the way are then checked one by one
 * for their data and their bitmap size.
 */
#include "sandbox/gui/font_file_check.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <stb_truetype.h>

#include "sandbox/gui/font_character_map.h"
#include "sandbox/gui/font_face_check.h"
#include "sandbox/gui/font_tables.h"

namespace sandbox {

std::optional<std::string> CheckFontBytes(std::string_view bytes, float pixelSize) {
    if (auto problem = FontFaceProblem(bytes)) {
        return problem;
    }
    auto tables = font::TablesOf(bytes);
    if (!tables) {
        return "its table directory points past the end of the file";
    }
    font::CharacterMap characters(bytes);
    if (!tables->contains("cmap") || !characters.Find(tables->at("cmap"))) {
        return "it has no character map the atlas builder reads";
    }
    // The tables are moved away here, so the character map has to be looked up before this line.
    const font::GlyphData glyphData(bytes, std::move(*tables));
    if (!glyphData.Usable()) {
        return "it lacks a table the atlas builder reads";
    }
    // The atlas builder finds glyphs its own way (a character map's search fields FreeType ignores).
    std::map<int, std::uint32_t> glyphs;
    for (int codepoint = kFirstAtlasCharacter; codepoint <= kLastAtlasCharacter; ++codepoint) {
        const auto glyph = characters.Glyph(static_cast<std::uint32_t>(codepoint));
        if (!glyph) {
            return fmt::format("its character map reaches past the end of the file at U+{:04X}", codepoint);
        }
        // A character without a glyph is kept as 0, so glyph 0 goes through the later checks too.
        glyphs[codepoint] = *glyph;
    }
    for (const char character : kOverlayCharacters) {
        // The lookup throws for a character not in the map, so each overlay character must lie
        // within the atlas range.
        if (glyphs.at(static_cast<unsigned char>(character)) == 0) {
            return fmt::format("the atlas builder finds no glyph for \"{}\" in it", character);
        }
    }
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(raw, 0);
    stbtt_fontinfo info;
    if (offset < 0 || stbtt_InitFont(&info, raw, offset) == 0) {
        return "the atlas builder cannot open it";
    }
    // The atlas scales glyphs by the font's ascent and descent; a font that claims almost none would
    // make every glyph a huge bitmap.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
    // The scale is the pixel height divided by ascent minus descent: equal values give infinity,
    // swapped ones a negative scale.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        return "its ascent and descent give no usable scale";
    }
    // The fraction of the pixel size is dropped first: 13.5 allows 13 * 4 = 52 pixels on a side.
    const int largest = static_cast<int>(pixelSize) * kLargestGlyphEms;
    // Every glyph of the range the atlas builds by default (Latin-1), and the fallback glyph.
    for (const auto& [codepoint, glyphIndex] : glyphs) {
        const int glyph = static_cast<int>(glyphIndex);
        // This has to come before the bitmap box, for which stb_truetype reads the glyph's data
        // unchecked.
        if (!glyphData.GlyphInside(glyphIndex)) {
            return fmt::format("its glyph for U+{:04X} reaches past its table", codepoint);
        }
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        // An empty glyph has a box of zeros and passes.
        if (x1 < x0 || y1 < y0 || x1 - x0 > largest || y1 - y0 > largest) {
            return fmt::format("its glyph for U+{:04X} is {} x {} pixels at {} pixels high", codepoint, x1 - x0,
                               y1 - y0, pixelSize);
        }
    }
    return std::nullopt;
}

}  // namespace sandbox
