/*
 * Reads a regular file into memory and holds it to a size limit twice: by the size the system
 * reports, then by the bytes that really arrive. Type and size are asked of the open descriptor,
 * not the path, so they describe the very file being read. A refusal carries a reason and no
 * bytes.
 */
#include "sandbox/console/bounded_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace sandbox {

namespace {

// Called only after the regular-file test has failed, so the last return covers the kinds not
// listed.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// 1048576 gives "1 MiB", while 1500000 is no whole number of mebibytes and gives "1500000 bytes".
std::string SizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMebibyte = std::uintmax_t{1024} * 1024;
    return bytes % kMebibyte == 0 ? fmt::format("{} MiB", bytes / kMebibyte) : fmt::format("{} bytes", bytes);
}

// Closes the descriptor on every way out of the reader; the -1 of a failed open is left alone.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace

BoundedFileRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t largestBytes) {
    const auto fail = [](std::string why) { return BoundedFileRead{std::nullopt, std::move(why)}; };
    // Non-blocking, so that opening a pipe with no writer does not wait for one.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) {
        return fail(std::strerror(errno));
    }
    struct stat status{};
    if (::fstat(in.fd, &status) != 0) {
        return fail(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(fmt::format("it is {}", KindOf(status.st_mode)));
    }
    const auto tooLarge = [&] {
        return fail(fmt::format("it is larger than the limit of {}", SizeText(largestBytes)));
    };
    if (static_cast<std::uintmax_t>(status.st_size) > largestBytes) {
        return tooLarge();
    }
    // One byte more than the reported size lets an unchanged file reach its end without growing
    // the buffer.
    std::string bytes;
    // The file may grow while it is read; one byte past the limit is enough to tell.
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t read = 0;
    while (true) {
        // A full buffer must grow before the next read, since asking for zero bytes returns 0 and
        // would look like the end of the file. With a limit of 100 and a reported size of 60, the
        // buffer goes from 61 to 101 bytes, not 122; filling all 101 proves the file too large.
        if (read == bytes.size()) {
            if (read > largestBytes) {
                return tooLarge();
            }
            bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(bytes.size() * 2, largestBytes + 1)));
        }
        const auto step = ::read(in.fd, bytes.data() + read, bytes.size() - read);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            return fail(std::strerror(errno));
        }
        if (step == 0) {
            break;
        }
        read += static_cast<std::size_t>(step);
    }
    if (read > largestBytes) {
        return tooLarge();
    }
    bytes.resize(read);
    return BoundedFileRead{std::move(bytes), {}};
}

}  // namespace sandbox
