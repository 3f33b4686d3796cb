#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sandbox::app {

// Why the program cannot make files in the folder (the system's reason), or nothing when it can.
[[nodiscard]] std::optional<std::string> FolderWriteProblem(const std::filesystem::path& folder);

}  // namespace sandbox::app
