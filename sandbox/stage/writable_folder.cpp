/*
 * Asks access for write and search permission together, as making a file in a folder needs both.
 */
#include "sandbox/stage/writable_folder.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace sandbox::app {

std::optional<std::string> FolderWriteProblem(const std::filesystem::path& folder) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::generic_category().message(errno);
    }
    return std::nullopt;
}

}  // namespace sandbox::app
