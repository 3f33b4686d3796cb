/*
 * Replaces a file's content in strict order: folder, temporary file, content, flush, rename. The
 * target is not touched before the rename, so a failure at an earlier step leaves it as it was.
 * Once the temporary file is open, each failing step removes it before returning its reason;
 * success returns nothing.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "sandbox/console/file_replacement.h"

namespace sandbox {

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return fmt::format("cannot create {}: {}", file.parent_path().string(), error.message());
    }
    const auto temporary = std::filesystem::path(file).concat(fmt::format("{}{}", kTemporaryMark, ::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fmt::format("cannot create {}: {}", temporary.string(), std::strerror(errno));
    }
    std::size_t written = 0;
    while (written < content.size()) {
        // A write may take fewer bytes than asked. With 10 bytes to write and 4 taken, the next
        // call starts at offset 4 and asks for 6.
        const auto step = ::write(fd, content.data() + written, content.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            // Copied first, because close and unlink can overwrite errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return fmt::format("cannot write {}: {}", temporary.string(), reason);
        }
        written += static_cast<std::size_t>(step);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    const bool synced = ::fsync(fd) == 0;
    const std::string syncReason = synced ? std::string() : std::strerror(errno);
    // The close comes first in the condition, so the descriptor is released even when the flush
    // failed.
    if (::close(fd) != 0 || !synced) {
        const std::string reason = synced ? std::strerror(errno) : syncReason;
        ::unlink(temporary.c_str());
        return fmt::format("cannot flush {}: {}", temporary.string(), reason);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return fmt::format("cannot replace {}: {}", file.string(), reason);
    }
    return std::nullopt;
}

}  // namespace sandbox
