#pragma once

#include <filesystem>
#include <string_view>

#include <imgui.h>

// The overlay's assets: Veltrace::LoadIcons and Veltrace::LoadOverlayFont are defined in
// icons_and_font.cpp.
namespace veltrace::overlay {

// <data folder>/Veltrace/<file>, each part joined by exactly one separator.
std::filesystem::path IconPath(const std::filesystem::path& dataFolder, std::string_view fileName);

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
