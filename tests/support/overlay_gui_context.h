#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <imgui.h>

namespace veltrace::test {

// A Dear ImGui context of the test's own, with a built font atlas, current while the object lives.
class OverlayGuiContext {
public:
    // The atlas gets this texture id so that text commands are told apart from icon images.
    static constexpr std::uintptr_t kFontTexture = 0xF0;

    explicit OverlayGuiContext(ImVec2 displaySize = ImVec2(800.0f, 600.0f));
    ~OverlayGuiContext();
    OverlayGuiContext(const OverlayGuiContext&) = delete;
    OverlayGuiContext& operator=(const OverlayGuiContext&) = delete;

    std::uintptr_t Address() const noexcept { return reinterpret_cast<std::uintptr_t>(context_); }

    void NewFrame();
    void EndFrame();

private:
    ImGuiContext* previous_;
    ImGuiContext* context_;
};

// One command as drawn: an image quad, or a run of glyphs of one colour decoded back to its text.
struct DrawnItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    ImTextureID texture = nullptr;
    ImVec2 min;  // image: top-left corner; text: top-left of the first glyph's quad
    ImVec2 max;  // image: bottom-right corner
    ImVec2 uvMin;
    ImVec2 uvMax;
    ImU32 colour = 0;
    std::string text;
};

// The draw commands of the named window of the current context, in order, or empty when the window
// does not exist. Commands on the font atlas's texture are text; glyphs are decoded with font (the
// context's default font when null).
std::vector<DrawnItem> ReadWindowDrawList(const char* windowName, const ImFont* font = nullptr);

// Where the first glyph of a text drawn at pos lands: the library snaps the position to whole
// pixels and offsets the glyph by its own bearing.
ImVec2 FirstGlyphTopLeft(const ImFont* font, float size, ImVec2 pos, char first);

}  // namespace veltrace::test
