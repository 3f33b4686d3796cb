// Temporary folders on Windows: create_directory fails on a name that exists, so a folder is never one
// somebody planted beforehand.

#include <random>
#include <system_error>

#include <fmt/format.h>

#include "sandbox/stage/data_folder.h"
#include "sandbox/windows/win32.h"

namespace sandbox::app {

std::filesystem::path MakeTemporaryFolder(const std::string& prefix, const std::filesystem::path& parent) {
    const auto base = parent.empty() ? std::filesystem::temp_directory_path() : parent;
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto folder = base / fmt::format("{}-{}-{:08x}", prefix, GetCurrentProcessId(), random() & 0xFFFFFFFFu);
        if (std::filesystem::create_directory(folder, error)) {
            return folder;
        }
        if (error) {
            break;
        }
    }
    throw std::system_error(error, "cannot make a temporary folder in " + base.string());
}

}  // namespace sandbox::app
