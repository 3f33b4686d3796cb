#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sandbox::app {

// Scripts are written by hand; anything larger is a mistaken path (a disk image, /dev/zero).
inline constexpr std::uintmax_t kLargestScriptBytes = std::uintmax_t{16} * 1024 * 1024;

struct ScriptFileText {
    std::optional<std::string> text;
    std::string error;  // "FILE: why it cannot be played" when there is no text
};

// Reads a script: only a regular file of at most kLargestScriptBytes. Never waits on a pipe or device.
ScriptFileText ReadScriptFile(const std::filesystem::path& file);

}  // namespace sandbox::app
