// Font bytes from a data folder: the FreeType check, then, for bytes it passes, the atlas build that
// would crash on a damaged font. A passed font must build and hold every character the overlay draws.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <imgui.h>

#include "sandbox/gui/font_file_check.h"

namespace {

constexpr float kPixels = 20.0f;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "font invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (sandbox::CheckFontBytes(bytes, kPixels)) {
        return 0;
    }
    ImFontAtlas atlas;
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.FontDataOwnedByAtlas = true;
    void* copy = IM_ALLOC(size);
    std::memcpy(copy, data, size);
    ImFont* font = atlas.AddFontFromMemoryTTF(copy, static_cast<int>(size), kPixels, &config);
    if (font == nullptr || !atlas.Build()) {
        Fail("a font that passed the check did not build");
    }
    for (const char character : sandbox::kOverlayCharacters) {
        if (font->FindGlyphNoFallback(static_cast<ImWchar>(character)) == nullptr) {
            Fail("a font that passed the check lacks a character the overlay draws");
        }
    }
    return 0;
}
