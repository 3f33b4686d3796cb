#include "sandbox/sdk/font_file_check.h"

#include <cstdint>

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_truetype.h>

namespace sandbox {

namespace {

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The first face's table directory, and every table it lists, inside the bytes.
bool TablesInside(std::string_view bytes) {
    std::size_t face = 0;
    if (bytes.size() >= 16 && bytes.substr(0, 4) == "ttcf") face = BigEndian(bytes, 12, 4);
    if (face > bytes.size() || bytes.size() - face < 12) return false;
    const std::size_t tables = BigEndian(bytes, face + 4, 2);
    const std::size_t directoryEnd = face + 12 + tables * 16;
    if (directoryEnd > bytes.size()) return false;
    for (std::size_t entry = face + 12; entry < directoryEnd; entry += 16) {
        const std::uint64_t offset = BigEndian(bytes, entry + 8, 4);
        const std::uint64_t length = BigEndian(bytes, entry + 12, 4);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

}  // namespace

std::optional<std::string> CheckFontBytes(std::string_view bytes) {
    FreeTypeFace font;
    if (FT_Init_FreeType(&font.library) != 0) return "the font library could not start";
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
    if (FT_New_Memory_Face(font.library, data, static_cast<FT_Long>(bytes.size()), 0, &font.face) != 0) {
        return "not a font file FreeType can open";
    }
    if (!FT_IS_SFNT(font.face)) return "not a TrueType or OpenType font";
    for (const char character : kOverlayCharacters) {
        const FT_UInt glyph = FT_Get_Char_Index(font.face, static_cast<FT_ULong>(character));
        if (glyph == 0) return fmt::format("it has no glyph for \"{}\"", character);
        if (FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
            return fmt::format("its glyph for \"{}\" is damaged", character);
        }
    }
    if (!TablesInside(bytes)) return "its table directory points past the end of the file";
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(raw, 0);
    stbtt_fontinfo info;
    if (offset < 0 || stbtt_InitFont(&info, raw, offset) == 0) return "the atlas builder cannot open it";
    return std::nullopt;
}

}  // namespace sandbox
