#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sandbox {

// Why a shared-library file cannot be mapped safely, or nothing. A file cut short after its headers
// would make the dynamic linker touch pages past the end of the file, which kills the process with
// SIGBUS instead of failing the load; so every part the linker maps is checked to lie inside the file.
// Files that are not 64-bit ELF are left to the dynamic linker, which refuses them with its own reason.
[[nodiscard]] std::optional<std::string> ElfImageProblem(const std::filesystem::path& file);

}  // namespace sandbox
