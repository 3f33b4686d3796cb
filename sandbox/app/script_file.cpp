/*
 * Reads a whole script into memory, or answers with a message that names the file and the reason.
 * The path is opened first, and the checks of kind and size are made on the open descriptor, so
 * they concern the very file that is then read. The reported size is only a first guess for the
 * buffer; end of file or the limit ends the reading.
 */
#include "sandbox/app/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace sandbox::app {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the file on every way out of ReadScriptFile, early failures included; a negative fd means
// that nothing was opened.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ScriptFileText ReadScriptFile(const std::filesystem::path& file) {
    const auto fail = [&](const std::string& why) {
        return ScriptFileText{std::nullopt, fmt::format("{}: cannot read the script: {}", file.string(), why)};
    };
    // Non-blocking, so that opening a pipe with no writer does not wait for one.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return fail(std::strerror(errno));
    struct stat status {};
    if (::fstat(in.fd, &status) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) {
        return fail(fmt::format("it is {}; a script is a text file", KindOf(status.st_mode)));
    }
    const auto tooLarge = [&] {
        return fail(fmt::format("it is larger than the limit of {} MiB", kLargestScriptBytes / (1024 * 1024)));
    };
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestScriptBytes) return tooLarge();
    std::string text;
    // The file may grow while it is read; one byte past the limit is enough to tell.
    text.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t read = 0;
    while (true) {
        // A file that kept its size never fills the buffer: 100 bytes go into 101, and the next
        // read answers 0. If it grew, the buffer doubles, 101 to 202, up to one byte past the
        // limit. It starts with at least one byte, so doubling always makes room, even for a file
        // that was empty at first.
        if (read == text.size()) {
            if (read > kLargestScriptBytes) return tooLarge();
            text.resize(std::min<std::size_t>(text.size() * 2, kLargestScriptBytes + 1));
        }
        const auto step = ::read(in.fd, text.data() + read, text.size() - read);
        // A signal came before any data was read; nothing is lost, so the read is simply repeated.
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) return fail(std::strerror(errno));
        if (step == 0) break;
        read += static_cast<std::size_t>(step);
    }
    if (read > kLargestScriptBytes) return tooLarge();
    text.resize(read);
    return ScriptFileText{std::move(text), {}};
}

}  // namespace sandbox::app
