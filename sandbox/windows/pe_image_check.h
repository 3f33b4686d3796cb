#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sandbox {

// Why a file is not a PE DLL for x64 whose sections lie inside it, or nothing: Windows' form of the
// ELF check, so that a file cut short is refused with a reason instead of half-mapped.
[[nodiscard]] std::optional<std::string> PeImageProblem(const std::filesystem::path& file);

}  // namespace sandbox
