#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// The first step of CheckFontBytes, one form for each platform: on Linux FreeType, made for untrusted
// fonts, opens the face and loads every glyph the overlay draws; the Windows build has no FreeType and
// leaves the font to the table checks that follow. Answers why the bytes cannot be used, if so.
[[nodiscard]] std::optional<std::string> FontFaceProblem(std::string_view bytes);

}  // namespace sandbox
