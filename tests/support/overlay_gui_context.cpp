/*
 * Gives a test its own ImGui context without a renderer, and turns what a window drew back into a
 * list of images and texts. A test draws between NewFrame and EndFrame and then reads the window's
 * draw list. The two halves meet in the font texture's id: the constructor sets it, and the reader
 * takes any command with that id for text and the rest for images.
 */
#include "overlay_gui_context.h"

#include <cmath>

#include <imgui_internal.h>

namespace veltrace::test {

OverlayGuiContext::OverlayGuiContext(ImVec2 displaySize)
    : previous_(ImGui::GetCurrentContext()), context_(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = displaySize;
    io.DeltaTime = 1.0f / 60.0f;
    // Null keeps ImGui from loading or saving window positions in a file, which would carry state
    // from one test to the next.
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Called for its side effect: it builds the font atlas, which NewFrame requires. The pixels
    // are not uploaded anywhere.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(kFontTexture));
}

OverlayGuiContext::~OverlayGuiContext() {
    ImGui::DestroyContext(context_);
    // Must follow the destruction, since ImGui has no current context left once the current one is
    // destroyed.
    ImGui::SetCurrentContext(previous_);
}

void OverlayGuiContext::NewFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::NewFrame();
}

void OverlayGuiContext::EndFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
}

namespace {

const ImFontGlyph* GlyphAt(const ImFont* font, ImVec2 uv) {
    for (const ImFontGlyph& glyph : font->Glyphs) {
        // Exact comparison works because ImGui copies a glyph's texture coordinates unchanged into
        // its vertices; a glyph cut by fine clipping would not match.
        if (glyph.U0 == uv.x && glyph.V0 == uv.y) {
            return &glyph;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<DrawnItem> ReadWindowDrawList(const char* windowName, const ImFont* font) {
    std::vector<DrawnItem> items;
    ImGuiWindow* window = ImGui::FindWindowByName(windowName);
    if (window == nullptr) {
        return items;
    }
    if (font == nullptr) {
        font = ImGui::GetIO().Fonts->Fonts[0];
    }
    const ImTextureID fontTexture = ImGui::GetIO().Fonts->TexID;
    const ImDrawList& list = *window->DrawList;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback != nullptr) {
            continue;
        }
        const bool text = cmd.TextureId == fontTexture;
        // Every command the overlay issues is made of quads: six indices over four vertices.
        for (unsigned int first = 0; first + 6 <= cmd.ElemCount; first += 6) {
            // Indices count from the command's own vertex offset. ImGui orders a quad's corners
            // clockwise from the top left, so idx[0] and idx[2] are opposite corners.
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset + first;
            const ImDrawVert& topLeft = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[0])];
            const ImDrawVert& bottomRight = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[2])];
            const auto quad = [&](DrawnItem::Kind kind) {
                return DrawnItem{kind,       cmd.TextureId,  topLeft.pos, bottomRight.pos,
                                 topLeft.uv, bottomRight.uv, topLeft.col, {}};
            };
            if (!text) {
                items.push_back(quad(DrawnItem::Kind::Image));
                continue;
            }
            // Glyphs of one colour from one command are one text item.
            const ImFontGlyph* glyph = GlyphAt(font, topLeft.uv);
            const char character = glyph != nullptr ? static_cast<char>(glyph->Codepoint) : '?';
            // White "12" followed by green "+1" in one command gives two items. ImGui draws no
            // quad for a space, so "a b" reads back as "ab".
            if (items.empty() || items.back().kind != DrawnItem::Kind::Text || items.back().colour != topLeft.col ||
                items.back().texture != cmd.TextureId || first == 0) {
                items.push_back(quad(DrawnItem::Kind::Text));
            }
            // min stays at the first glyph and max moves to the latest one, so the height is not
            // that of the tallest glyph.
            items.back().max = bottomRight.pos;
            items.back().text.push_back(character);
        }
    }
    return items;
}

ImVec2 FirstGlyphTopLeft(const ImFont* font, float size, ImVec2 pos, char first) {
    if (font == nullptr) {
        font = ImGui::GetIO().Fonts->Fonts[0];
    }
    const ImFontGlyph* glyph = font->FindGlyph(static_cast<ImWchar>(first));
    const float scale = size / font->FontSize;
    // Floors the position first, as ImGui does for text. With size 26, FontSize 13, X0 1 and Y0 3,
    // the position (10.7, 20.2) gives (12, 26).
    return {std::floor(pos.x) + glyph->X0 * scale, std::floor(pos.y) + glyph->Y0 * scale};
}

}  // namespace veltrace::test
