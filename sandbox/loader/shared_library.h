#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sandbox {

// The system's loader, one form for each platform: dlopen on Linux, LoadLibraryW on Windows.

// Why the file cannot be loaded safely as this platform's library (ELF on Linux, PE x64 on Windows),
// or nothing; a file the check cannot judge is left to the system's loader.
[[nodiscard]] std::optional<std::string> LibraryImageProblem(const std::filesystem::path& file);

struct OpenedLibrary {
    void* handle = nullptr;  // null when it could not be loaded
    std::string error;       // the system loader's reason then
};

[[nodiscard]] OpenedLibrary OpenLibrary(const std::filesystem::path& file);
void* FindLibrarySymbol(void* handle, const char* name);
// Unloads it; answers why the module is still loaded afterwards (Windows asks GetModuleHandleW), or nothing.
[[nodiscard]] std::optional<std::string> CloseLibrary(void* handle);

}  // namespace sandbox
