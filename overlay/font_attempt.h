#pragma once

#include <imgui.h>

namespace veltrace::overlay {

inline constexpr const char* kOverlayFontName = "UAV-OSD-Sans-Mono";
inline constexpr const char* kOverlayFontFile = "UAV-OSD-Sans-Mono.ttf";
inline constexpr int kOverlayFontPixels = 200;

// One attempt to get the overlay font from the host's GUI manager, with its console lines. The
// pointer LoadFont hands back only says the font exists; the stored one always comes from GetFont.
// A template over the manager so the status and pointer combinations a host rarely produces can be
// checked with a scripted one.
template <typename OpenGuiManager, typename WriteLine>
void AttemptOverlayFont(OpenGuiManager&& openGuiManager, ImFont*& overlayFont, WriteLine&& writeLine) {
    writeLine("TRYING TO LOAD FONTS......");
    auto gui = openGuiManager();
    const auto [status, font] = gui.LoadFont(kOverlayFontName, kOverlayFontFile, kOverlayFontPixels, nullptr, nullptr);
    if (status == 0) {
        writeLine("FAIL");
    } else if (status == 1) {
        writeLine("Font Loading...");
    }
    if (font != nullptr) {
        writeLine("Font Successfully Loaded.");
        overlayFont = gui.GetFont(kOverlayFontName);
    }
}

}  // namespace veltrace::overlay
