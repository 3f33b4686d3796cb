#include "sandbox/gui/font_file_check.h"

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

#include "sandbox/gui/font_character_map.h"
#include "sandbox/gui/font_tables.h"

namespace sandbox {

namespace {

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

}  // namespace

std::optional<std::string> CheckFontBytes(std::string_view bytes, float pixelSize) {
    FreeTypeFace font;
    if (FT_Init_FreeType(&font.library) != 0) {
        return "the font library could not start";
    }
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
    if (FT_New_Memory_Face(font.library, data, static_cast<FT_Long>(bytes.size()), 0, &font.face) != 0) {
        return "not a font file FreeType can open";
    }
    if (!FT_IS_SFNT(font.face)) {
        return "not a TrueType or OpenType font";
    }
    for (const char character : kOverlayCharacters) {
        const FT_UInt glyph = FT_Get_Char_Index(font.face, static_cast<FT_ULong>(character));
        if (glyph == 0) {
            return fmt::format("it has no glyph for \"{}\"", character);
        }
        if (FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
            return fmt::format("its glyph for \"{}\" is damaged", character);
        }
    }
    auto tables = font::TablesOf(bytes);
    if (!tables) {
        return "its table directory points past the end of the file";
    }
    font::CharacterMap characters(bytes);
    if (!tables->contains("cmap") || !characters.Find(tables->at("cmap"))) {
        return "it has no character map the atlas builder reads";
    }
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
        glyphs[codepoint] = *glyph;
    }
    for (const char character : kOverlayCharacters) {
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
    if (!std::isfinite(scale) || scale <= 0.0f) {
        return "its ascent and descent give no usable scale";
    }
    const int largest = static_cast<int>(pixelSize) * kLargestGlyphEms;
    // Every glyph of the range the atlas builds by default (Latin-1), and the fallback glyph.
    for (const auto& [codepoint, glyphIndex] : glyphs) {
        const int glyph = static_cast<int>(glyphIndex);
        if (!glyphData.GlyphInside(glyphIndex)) {
            return fmt::format("its glyph for U+{:04X} reaches past its table", codepoint);
        }
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 < x0 || y1 < y0 || x1 - x0 > largest || y1 - y0 > largest) {
            return fmt::format("its glyph for U+{:04X} is {} x {} pixels at {} pixels high", codepoint, x1 - x0,
                               y1 - y0, pixelSize);
        }
    }
    return std::nullopt;
}

}  // namespace sandbox
