// Replacing a file on Windows: the new bytes go to <file>.tmp-<pid>, are flushed to disk, and
// MoveFileExW puts them over the target in one step, so a crash leaves the old file or the new one.

#include <system_error>

#include <fmt/format.h>

#include "sandbox/console/file_replacement.h"
#include "sandbox/windows/win32.h"

namespace sandbox {

namespace {
// Reads the calling thread's last error, so it has to run before another Windows call can replace
// that value.
std::string LastErrorText() { return std::system_category().message(static_cast<int>(GetLastError())); }
}  // namespace

// Answers nothing on success, otherwise the reason as text. Each failure after the temporary file
// is created also deletes it, and the target is not touched before the final move.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return fmt::format("cannot create {}: {}", file.parent_path().string(), error.message());
    }
    const auto temporary =
        std::filesystem::path(file).concat(fmt::format("{}{}", kTemporaryMark, GetCurrentProcessId()));
    // A leftover with the same process id in its name would make the kCreateNew below fail, so it
    // goes first; having nothing to delete is fine.
    DeleteFileW(temporary.c_str());
    WinHandle out = CreateFileW(temporary.c_str(), win32::kGenericWrite, 0, nullptr, win32::kCreateNew,
                                win32::kAttributeNormal, nullptr);
    if (out == win32::kInvalidHandle) {
        return fmt::format("cannot create {}: {}", temporary.string(), LastErrorText());
    }
    unsigned long written = 0;
    // Empty content skips WriteFile and leaves a file of zero bytes. A short write counts as a
    // failure even when the call itself succeeds.
    const bool wrote = content.empty() || (WriteFile(out, content.data(), static_cast<unsigned long>(content.size()),
                                                     &written, nullptr) != 0 &&
                                           written == content.size());
    // Both reasons are taken before CloseHandle and DeleteFileW, which may overwrite the last
    // error.
    const std::string writeReason = wrote ? std::string() : LastErrorText();
    const bool flushed = wrote && FlushFileBuffers(out) != 0;
    const std::string flushReason = flushed || !wrote ? std::string() : LastErrorText();
    // The file was opened with no sharing, so the handle must be closed before the file can be
    // deleted or moved.
    CloseHandle(out);
    if (!wrote || !flushed) {
        DeleteFileW(temporary.c_str());
        return wrote ? fmt::format("cannot flush {}: {}", temporary.string(), flushReason)
                     : fmt::format("cannot write {}: {}", temporary.string(), writeReason);
    }
    if (MoveFileExW(temporary.c_str(), file.c_str(), win32::kMoveReplaceExisting | win32::kMoveWriteThrough) == 0) {
        const std::string reason = LastErrorText();
        DeleteFileW(temporary.c_str());
        return fmt::format("cannot replace {}: {}", file.string(), reason);
    }
    return std::nullopt;
}

}  // namespace sandbox
