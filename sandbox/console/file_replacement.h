#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// Between the target's name and the writing process's id in a temporary file's name.
inline constexpr std::string_view kTemporaryMark = ".tmp-";

// Writes a temporary file <file>.tmp-<pid> in the same folder (creating the folder), flushes it to disk
// and renames it over the target, so a crash leaves either the old or the new file. Answers the reason
// from the system on failure.
[[nodiscard]] std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file,
                                                             std::string_view content);

// Removes <file>.tmp-<pid> files that processes no longer running left behind when they were stopped
// in the middle of a write. Answers how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace sandbox
