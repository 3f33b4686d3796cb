#pragma once

#include <filesystem>
#include <string_view>

// The overlay's assets: Veltrace::LoadIcons and Veltrace::LoadOverlayFont are defined in
// icons_and_font.cpp.
namespace veltrace::overlay {

// <data folder>/Veltrace/<file>, each part joined by exactly one separator.
std::filesystem::path IconPath(const std::filesystem::path& dataFolder, std::string_view fileName);

inline constexpr const char* kOverlayFontName = "UAV-OSD-Sans-Mono";
inline constexpr const char* kOverlayFontFile = "UAV-OSD-Sans-Mono.ttf";
inline constexpr int kOverlayFontPixels = 200;

}  // namespace veltrace::overlay
