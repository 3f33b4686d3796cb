// Reading a named file on Windows: only a regular file of at most the limit. Windows has no pipes or
// devices under ordinary paths, so the file's status and size from std::filesystem decide.

#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "sandbox/console/bounded_file_read.h"

namespace sandbox {

BoundedFileRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t largestBytes) {
    const auto fail = [](std::string why) { return BoundedFileRead{std::nullopt, std::move(why)}; };
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) {
        return fail(error.message());
    }
    if (std::filesystem::is_directory(status)) {
        return fail("it is a folder");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fail("it is not a regular file");
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        return fail(error.message());
    }
    if (size > largestBytes) {
        constexpr std::uintmax_t kMebibyte = 1024 * 1024;
        return fail(fmt::format("it is larger than the limit of {}",
                                largestBytes % kMebibyte == 0 ? fmt::format("{} MiB", largestBytes / kMebibyte)
                                                              : fmt::format("{} bytes", largestBytes)));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail("cannot open it");
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return BoundedFileRead{std::move(bytes), {}};
}

}  // namespace sandbox
