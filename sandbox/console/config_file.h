#pragma once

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
};

ReadResult ParseText(std::string_view text);
// A missing file is no error: there is simply nothing saved yet.
ReadResult ReadFile(const std::filesystem::path& file);
std::string FormatText(const Values& values);

// Writes a temporary file in the same folder, flushes it to disk and renames it over the target, so a
// crash leaves either the old or the new file. Answers the reason on failure.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// Moves a file that could not be used out of the way as <name>.bad-<n>; answers the new path.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

}  // namespace sandbox::config
