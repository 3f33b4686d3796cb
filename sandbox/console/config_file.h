#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The saved console variables: one `NAME "VALUE"` a line; blank lines and lines starting with // or #
// are ignored. Inside the quotes, \" and \\ stand for " and \.
namespace sandbox::config {

using Values = std::map<std::string, std::string>;

struct ReadResult {
    Values values;
    std::optional<std::string> error;  // why the file could not be used; values are then empty
    // The file could not be read at all (its permissions, a folder in its place): nothing is known
    // about its content, so it is not corrupt.
    bool unreadable = false;
};

// Far more than any configuration needs; a larger file is not read.
inline constexpr std::uintmax_t kLargestConfigBytes = std::uintmax_t{1024} * 1024;

ReadResult ParseText(std::string_view text);
// A missing file is no error: there is simply nothing saved yet.
ReadResult ReadFile(const std::filesystem::path& file);
std::string FormatText(const Values& values);

// Moves a file that could not be used out of the way as <name>.bad-<n>; answers the new path.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

}  // namespace sandbox::config
