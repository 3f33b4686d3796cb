#pragma once

#include <string>
#include <vector>

#include <imgui.h>

namespace sandbox {

struct DrawnText {
    std::string text;
    ImVec2 position;  // top left of the text's line, as handed to AddText
    ImU32 colour = 0;
    float size = 0.0f;
};

// Reads the texts back out of a draw list: every glyph quad drawn with the atlas's texture is matched
// to its glyph by its texture coordinates, and glyphs that follow each other on one pen line form one
// text. Blanks draw nothing; up to three of them are read from the gap they leave.
std::vector<DrawnText> TextsInDrawList(const ImDrawList& list, const ImFontAtlas& atlas);

// The draw list of the named window in a frame's draw data, or null.
const ImDrawList* FindWindowDrawList(const ImDrawData& frame, const char* windowName);

}  // namespace sandbox
