#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// The characters the overlay draws: its numbers, their signs and the streak and "n/a" texts.
inline constexpr std::string_view kOverlayCharacters = "0123456789+-wna";

// The characters the atlas builds when a font asks for no ranges of its own (Latin-1).
inline constexpr int kFirstAtlasCharacter = 0x20;
inline constexpr int kLastAtlasCharacter = 0xFF;
// A glyph's bitmap may be this many times the font's pixel height on a side and no more.
inline constexpr int kLargestGlyphEms = 4;

// Dear ImGui's atlas reads TrueType with stb_truetype, which trusts its input: a font cut short can
// crash it. FreeType, made for untrusted fonts, opens the face and loads every glyph the overlay
// draws first; the table directory, and every byte stb_truetype reads for a glyph of the range the atlas
// builds, must also lie inside the bytes, as stb_truetype assumes without checking. Answers
// why the bytes cannot be used, or nothing when they can.
// pixelSize: the height the atlas will build the font at.
[[nodiscard]] std::optional<std::string> CheckFontBytes(std::string_view bytes, float pixelSize);

}  // namespace sandbox
