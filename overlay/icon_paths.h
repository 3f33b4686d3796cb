#pragma once

#include <filesystem>
#include <string_view>

namespace veltrace::overlay {

// <data folder>/Veltrace/<file>, each part joined by exactly one separator.
std::filesystem::path IconPath(const std::filesystem::path& dataFolder, std::string_view fileName);

}  // namespace veltrace::overlay
