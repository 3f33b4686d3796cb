/*
 * Opens the bytes with FreeType and loads the glyph of each overlay character, stopping at the
 * first failure and answering its reason.
 */
#include "sandbox/gui/font_face_check.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include "sandbox/gui/font_file_check.h"

namespace sandbox {

namespace {

// Releases the face before the library that owns it; the other order would leave the face
// dangling. Null members cover a start or an open that failed.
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

std::optional<std::string> FontFaceProblem(std::string_view bytes) {
    FreeTypeFace font;
    if (FT_Init_FreeType(&font.library) != 0) {
        return "the font library could not start";
    }
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
    // FreeType reads from these bytes without copying them, so they must outlive the face. Index 0
    // is the first face of a collection.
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
        // Unscaled loading needs no pixel size set on the face, and no hinting instructions run.
        if (FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
            return fmt::format("its glyph for \"{}\" is damaged", character);
        }
    }
    return std::nullopt;
}

}  // namespace sandbox
