#pragma once

#include <filesystem>
#include <string_view>

// Where the overlay's assets are: the icons' files are the rows' (overlay_rows.h), the font is one.
namespace veltrace::overlay {

// The icons' sub-folder of the host's data folder.
inline constexpr const char* kIconFolder = "Veltrace";

// <data folder>/Veltrace/<file>, each part joined by exactly one separator.
std::filesystem::path IconPath(const std::filesystem::path& dataFolder, std::string_view fileName);

inline constexpr const char* kOverlayFontName = "UAV-OSD-Sans-Mono";
inline constexpr const char* kOverlayFontFile = "UAV-OSD-Sans-Mono.ttf";
inline constexpr int kOverlayFontPixels = 200;

}  // namespace veltrace::overlay
