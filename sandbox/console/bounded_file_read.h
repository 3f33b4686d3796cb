#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sandbox {

struct BoundedFileRead {
    std::optional<std::string> bytes;
    std::string reason;  // why there are no bytes: the system's words, "it is a folder", "it is larger than ..."
};

// Reads a whole file a user named: only a regular file of at most largestBytes, so that a folder, a
// device such as /dev/zero or a huge file is refused at once. Never waits on a pipe.
BoundedFileRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t largestBytes);

}  // namespace sandbox
