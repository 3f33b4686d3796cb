/*
 * Creates a uniquely named folder under the given parent, or under the system's temporary folder
 * when the parent is empty, and throws with the system's reason when it cannot.
 */
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "sandbox/stage/data_folder.h"

namespace sandbox::app {

std::filesystem::path MakeTemporaryFolder(const std::string& prefix, const std::filesystem::path& parent) {
    // mkdtemp makes the folder itself, owner-only, under a name nobody could have planted beforehand.
    const std::string pattern = ((parent.empty() ? std::filesystem::temp_directory_path() : parent) /
                                 fmt::format("{}-{}-XXXXXX", prefix, ::getpid()))
                                    .string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable, null-ended
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    }
    return name.data();
}

}  // namespace sandbox::app
