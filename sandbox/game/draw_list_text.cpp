#include "sandbox/game/draw_list_text.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace sandbox {

namespace {

struct GlyphRef {
    const ImFontGlyph* glyph;
    const ImFont* font;
};

void AppendUtf8(std::string& text, unsigned int codepoint) {
    if (codepoint < 0x80) {
        text.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
}

// How many blanks stand between where the last glyph left the pen and where this one starts: -1 when
// the glyph does not continue that text.
int BlanksBetween(float expectedX, float penX, const ImFont& font, float scale, float tolerance) {
    const float gap = penX - expectedX;
    if (std::fabs(gap) <= tolerance) {
        return 0;
    }
    const ImFontGlyph* space = font.FindGlyphNoFallback(' ');
    if (space == nullptr || space->AdvanceX <= 0.0f || gap < 0.0f) {
        return -1;
    }
    const float blank = space->AdvanceX * scale;
    const float count = std::round(gap / blank);
    if (count < 1.0f || count > 3.0f || std::fabs(gap - count * blank) > tolerance) {
        return -1;
    }
    return static_cast<int>(count);
}

// Dear ImGui 1.86 marks the glyphs that draw nothing; 1.75 (the host SDK's, in the Windows build) does
// not, and a blank's quad is then empty.
template <typename Glyph>
bool Visible(const Glyph& glyph) {
    if constexpr (requires { glyph.Visible; }) {
        return glyph.Visible != 0;
    } else {
        return glyph.X1 > glyph.X0 && glyph.Y1 > glyph.Y0;
    }
}

}  // namespace

std::vector<DrawnText> TextsInDrawList(const ImDrawList& list, const ImFontAtlas& atlas) {
    std::map<std::pair<float, float>, GlyphRef> glyphs;
    for (const ImFont* font : atlas.Fonts) {
        for (const ImFontGlyph& glyph : font->Glyphs) {
            if (Visible(glyph)) {
                glyphs.emplace(std::make_pair(glyph.U0, glyph.V0), GlyphRef{&glyph, font});
            }
        }
    }
    std::vector<DrawnText> texts;
    float nextPenX = 0.0f;
    float lineY = 0.0f;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.UserCallback != nullptr || command.TextureId != atlas.TexID) {
            continue;
        }
        // Each glyph is a quad: four vertices, top left first, then top right, bottom right, bottom left.
        for (unsigned int index = command.IdxOffset; index + 5 < command.IdxOffset + command.ElemCount; index += 6) {
            const unsigned int first = command.VtxOffset + list.IdxBuffer[static_cast<int>(index)];
            if (first + 2 >= static_cast<unsigned int>(list.VtxBuffer.Size)) {
                break;
            }
            const ImDrawVert& topLeft = list.VtxBuffer[static_cast<int>(first)];
            const ImDrawVert& bottomRight = list.VtxBuffer[static_cast<int>(first + 2)];
            const auto found = glyphs.find({topLeft.uv.x, topLeft.uv.y});
            if (found == glyphs.end() || bottomRight.uv.x != found->second.glyph->U1 ||
                bottomRight.uv.y != found->second.glyph->V1) {
                continue;
            }
            const ImFontGlyph& glyph = *found->second.glyph;
            const float glyphHeight = glyph.Y1 - glyph.Y0;
            if (glyphHeight <= 0.0f) {
                continue;
            }
            const float scale = (bottomRight.pos.y - topLeft.pos.y) / glyphHeight;
            const float penX = topLeft.pos.x - glyph.X0 * scale;
            const float penY = topLeft.pos.y - glyph.Y0 * scale;
            const float tolerance = 0.01f + 0.002f * std::fabs(penX);
            // One call draws its glyphs in one colour; a glyph of another colour starts a text of its own
            // even where it touches the last one (a pop-up sliding past its value).
            const bool sameLine =
                !texts.empty() && std::fabs(penY - lineY) <= tolerance && topLeft.col == texts.back().colour;
            const int blanks = sameLine ? BlanksBetween(nextPenX, penX, *found->second.font, scale, tolerance) : -1;
            if (blanks > 0) {
                texts.back().text.append(static_cast<std::size_t>(blanks), ' ');
            }
            if (blanks < 0) {
                DrawnText text;
                text.position = ImVec2(penX, penY);
                text.colour = topLeft.col;
                text.size = scale * found->second.font->FontSize;
                texts.push_back(text);
            }
            AppendUtf8(texts.back().text, glyph.Codepoint);
            nextPenX = penX + glyph.AdvanceX * scale;
            lineY = penY;
        }
    }
    return texts;
}

const ImDrawList* FindWindowDrawList(const ImDrawData& frame, const char* windowName) {
    for (int index = 0; index < frame.CmdListsCount; ++index) {
        const ImDrawList* list = frame.CmdLists[index];
        if (list->_OwnerName != nullptr && std::strcmp(list->_OwnerName, windowName) == 0) {
            return list;
        }
    }
    return nullptr;
}

}  // namespace sandbox
