// Whether a folder takes files, on Windows: by making one (access() knows nothing of Windows' ACLs).

#include <random>
#include <system_error>

#include <fmt/format.h>

#include "sandbox/stage/writable_folder.h"
#include "sandbox/windows/win32.h"

namespace sandbox::app {

std::optional<std::string> FolderWriteProblem(const std::filesystem::path& folder) {
    const auto probe = folder / fmt::format(".veltrace-write-probe-{}", GetCurrentProcessId());
    WinHandle file = CreateFileW(probe.c_str(), win32::kGenericWrite, 0, nullptr, win32::kCreateNew,
                                 win32::kAttributeNormal, nullptr);
    if (file == win32::kInvalidHandle) {
        return std::system_category().message(static_cast<int>(GetLastError()));
    }
    CloseHandle(file);
    DeleteFileW(probe.c_str());
    return std::nullopt;
}

}  // namespace sandbox::app
