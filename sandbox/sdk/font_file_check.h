#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// The characters the overlay draws: its numbers, their signs and the streak and "n/a" texts.
inline constexpr std::string_view kOverlayCharacters = "0123456789+-wna";

// Dear ImGui's atlas reads TrueType with stb_truetype, which trusts its input: a font cut short can
// crash it. FreeType, made for untrusted fonts, opens the face and loads every glyph the overlay
// draws first; the table directory must also lie inside the bytes, as stb_truetype assumes. Answers
// why the bytes cannot be used, or nothing when they can.
std::optional<std::string> CheckFontBytes(std::string_view bytes);

}  // namespace sandbox
