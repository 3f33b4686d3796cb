// The operations behind std::filesystem that MSVC's static runtime library provides (msvcp140.dll does
// not export them), over kernel32.dll: those the sandbox host uses. Symbolic links and junctions are not
// followed or reported: the sandbox makes none, and Wine's folders have none of them.

#include <xfilesystem_abi.h>

#include "kernel32_files.h"

namespace {

// The error code is per thread and later calls may overwrite it, so this must be asked right after
// the call that failed.
__std_win_error LastError() noexcept { return static_cast<__std_win_error>(GetLastError()); }

// Joins the two halves into one number that can be compared. Widening before the shift keeps the
// high half: high 1 and low 5 give 4294967301.
long long FileTimeValue(const Win32FileTime& time) noexcept {
    return static_cast<long long>((static_cast<unsigned long long>(time.high) << 32) | time.low);
}

}  // namespace

__std_ulong_and_error __stdcall __std_fs_get_full_path_name(const wchar_t* source, unsigned long targetSize,
                                                            wchar_t* target) noexcept {
    // When the buffer is too small, the size returned is the one required, terminator included.
    // That is reported as success, so the caller must compare the size with targetSize; only 0 is
    // a failure.
    const unsigned long size = GetFullPathNameW(source, targetSize, target, nullptr);
    return {size, size == 0 ? LastError() : __std_win_error::_Success};
}

__std_win_error __stdcall __std_fs_open_handle(__std_fs_file_handle* handle, const wchar_t* file,
                                               __std_access_rights access, __std_fs_file_flags flags) noexcept {
    constexpr unsigned long kShareAll = 0x7;  // FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
    constexpr unsigned long kOpenExisting = 3;
    // Opens only what already exists and never creates a file. Sharing everything lets others
    // read, write, rename or delete the file while this handle is open.
    void* opened = CreateFileW(file, static_cast<unsigned long>(access), kShareAll, nullptr, kOpenExisting,
                               static_cast<unsigned long>(flags), nullptr);
    *handle = static_cast<__std_fs_file_handle>(reinterpret_cast<intptr_t>(opened));
    // CreateFileW signals failure with the invalid handle value, not with null.
    return *handle == __std_fs_file_handle::_Invalid ? LastError() : __std_win_error::_Success;
}

void __stdcall __std_fs_close_handle(__std_fs_file_handle handle) noexcept {
    // An invalid handle is skipped, so a caller may close whatever a failed open left behind.
    if (handle != __std_fs_file_handle::_Invalid) {
        CloseHandle(reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
    }
}

__std_ulong_and_error __stdcall __std_fs_get_final_path_name_by_handle(__std_fs_file_handle handle, wchar_t* target,
                                                                       unsigned long targetSize,
                                                                       __std_fs_volume_name_kind kind) noexcept {
    // The kind goes in as the flags and selects how the volume is written in the path. A short
    // buffer again yields the required size rather than an error.
    const unsigned long size = GetFinalPathNameByHandleW(reinterpret_cast<void*>(static_cast<intptr_t>(handle)), target,
                                                         targetSize, static_cast<unsigned long>(kind));
    return {size, size == 0 ? LastError() : __std_win_error::_Success};
}

// Settles what to do about an existing target first and copies last. The result's flag tells
// whether a copy was made, so a skipped copy is false together with success.
__std_fs_copy_file_result __stdcall __std_fs_copy_file(const wchar_t* source, const wchar_t* target,
                                                       __std_fs_copy_options options) noexcept {
    // Only the bits about existing files matter here; the other copy options are masked off.
    const auto existing = options & __std_fs_copy_options::_Existing_mask;
    Win32FileAttributeData targetData{};
    const bool targetExists = GetFileAttributesExW(target, 0, &targetData) != 0;
    if (targetExists) {
        if (existing == __std_fs_copy_options::_Skip_existing) {
            return {false, __std_win_error::_Success};
        }
        if (existing == __std_fs_copy_options::_Update_existing) {
            Win32FileAttributeData sourceData{};
            if (GetFileAttributesExW(source, 0, &sourceData) == 0) {
                return {false, LastError()};
            }
            // Equal times count as up to date, so only a strictly newer source replaces the
            // target.
            if (FileTimeValue(sourceData.lastWrite) <= FileTimeValue(targetData.lastWrite)) {
                return {false, __std_win_error::_Success};
            }
        } else if (existing == __std_fs_copy_options::_None) {
            return {false, __std_win_error::_File_exists};
        }
    }
    // The 0 lets CopyFileW overwrite. An existing target gets this far when the source is newer,
    // or when the option is none of the three tested above.
    if (CopyFileW(source, target, 0) == 0) {
        return {false, LastError()};
    }
    return {true, __std_win_error::_Success};
}

__std_win_error __stdcall __std_fs_directory_iterator_open(const wchar_t* pathSpec, __std_fs_dir_handle* handle,
                                                           __std_fs_find_data* results) noexcept {
    // Closes the search the handle held before, so *handle must be initialised on entry, to the
    // invalid value when there is none.
    __std_fs_directory_iterator_close(*handle);
    // The basic level leaves out the short 8.3 names.
    constexpr int kFindExInfoBasic = 1;
    constexpr int kFindExSearchNameMatch = 0;
    // A successful call has already put the first entry in results, so the caller must use it
    // before advancing.
    void* found = FindFirstFileExW(pathSpec, kFindExInfoBasic, results, kFindExSearchNameMatch, nullptr, 0);
    *handle = static_cast<__std_fs_dir_handle>(reinterpret_cast<intptr_t>(found));
    return *handle == __std_fs_dir_handle::_Invalid ? LastError() : __std_win_error::_Success;
}

void __stdcall __std_fs_directory_iterator_close(__std_fs_dir_handle handle) noexcept {
    if (handle != __std_fs_dir_handle::_Invalid) {
        // Search handles must be released with FindClose, not CloseHandle.
        FindClose(reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
    }
}

__std_win_error __stdcall __std_fs_directory_iterator_advance(__std_fs_dir_handle handle,
                                                              __std_fs_find_data* results) noexcept {
    // The end of the listing also arrives here as a failure, with the "no more files" code, and
    // the caller has to tell it from a real error.
    if (FindNextFileW(reinterpret_cast<void*>(static_cast<intptr_t>(handle)), results) == 0) {
        return LastError();
    }
    return __std_win_error::_Success;
}

__std_win_error __stdcall __std_fs_get_stats(const wchar_t* path, __std_fs_stats* stats, __std_fs_stats_flags flags,
                                             __std_fs_file_attr) noexcept {
    Win32FileAttributeData data{};
    // On failure stats is left untouched. On success one query supplies the attributes, size and
    // write time, whichever of them were asked for.
    if (GetFileAttributesExW(path, 0, &data) == 0) {
        return LastError();
    }
    stats->_Attributes = static_cast<__std_fs_file_attr>(data.attributes);
    stats->_Reparse_point_tag = __std_fs_reparse_tag::_None;
    stats->_File_size = (static_cast<unsigned long long>(data.sizeHigh) << 32) | data.sizeLow;
    stats->_Last_write_time = FileTimeValue(data.lastWrite);
    stats->_Link_count = 1;
    // Answers with the requested flags, dropping bits outside _All_data; the fields above are
    // filled either way.
    stats->_Available = flags & __std_fs_stats_flags::_All_data;
    return __std_win_error::_Success;
}

namespace {

__std_fs_convert_result WideToNarrow(__std_code_page codePage, const wchar_t* input, int inputSize, char* output,
                                     int outputSize, unsigned long flags) noexcept {
    // With outputSize 0 nothing is written and the required size comes back, so callers can
    // measure first and convert second.
    const int size = WideCharToMultiByte(static_cast<unsigned int>(codePage), flags, input, inputSize, output,
                                         outputSize, nullptr, nullptr);
    // Empty input also gives size 0, but counts as a successful conversion to nothing.
    if (size == 0 && inputSize != 0) {
        return {0, LastError()};
    }
    return {size, __std_win_error::_Success};
}

}  // namespace

__std_fs_convert_result __stdcall __std_fs_convert_wide_to_narrow(__std_code_page codePage, const wchar_t* input,
                                                                  int inputSize, char* output,
                                                                  int outputSize) noexcept {
    constexpr unsigned long kErrInvalidChars = 0x80;  // WC_ERR_INVALID_CHARS, for UTF-8
    // With this flag an unpaired surrogate makes a UTF-8 conversion fail instead of being
    // replaced. Other code pages get 0, as the flag is not valid for most of them.
    return WideToNarrow(codePage, input, inputSize, output, outputSize,
                        codePage == __std_code_page::_Utf8 ? kErrInvalidChars : 0);
}

__std_fs_convert_result __stdcall __std_fs_convert_wide_to_narrow_replace_chars(__std_code_page codePage,
                                                                                const wchar_t* input, int inputSize,
                                                                                char* output, int outputSize) noexcept {
    // Without the flag, a lone surrogate such as 0xD800 becomes the replacement character in UTF-8
    // and the conversion succeeds.
    return WideToNarrow(codePage, input, inputSize, output, outputSize, 0);
}

__std_ulong_and_error __stdcall __std_fs_get_temp_path(wchar_t* target) noexcept {
    // The buffer's size is not passed in: target must have room for __std_fs_temp_path_max wide
    // characters.
    const unsigned long size = GetTempPathW(static_cast<unsigned long>(__std_fs_temp_path_max), target);
    return {size, size == 0 ? LastError() : __std_win_error::_Success};
}

__std_fs_create_directory_result __stdcall __std_fs_create_directory(const wchar_t* directory) noexcept {
    if (CreateDirectoryW(directory, nullptr) != 0) {
        return {true, __std_win_error::_Success};
    }
    // Saved now, because the attribute query below may overwrite the thread's error code.
    const __std_win_error error = LastError();
    // The name may belong to a file as well as a directory. A directory already there is success
    // with nothing created; a file keeps the "already exists" error.
    if (error == __std_win_error::_Already_exists) {
        const unsigned long attributes = GetFileAttributesW(directory);
        constexpr unsigned long kDirectory = 0x10;
        // The failure value has all bits set, the directory bit included, so it must be ruled out
        // before that bit is tested.
        if (attributes != 0xFFFFFFFFu && (attributes & kDirectory) != 0) {
            return {false, __std_win_error::_Success};
        }
    }
    return {false, error};
}

__std_fs_remove_result __stdcall __std_fs_remove(const wchar_t* target) noexcept {
    const unsigned long attributes = GetFileAttributesW(target);
    if (attributes == 0xFFFFFFFFu) {
        const __std_win_error error = LastError();
        // A target that is already gone is no error: nothing removed, and success.
        return {false, __std_is_file_not_found(error) ? __std_win_error::_Success : error};
    }
    constexpr unsigned long kDirectory = 0x10;
    // Each kind needs its own call, as DeleteFileW refuses directories. RemoveDirectoryW takes
    // only empty ones, so a directory with contents fails and stays.
    const bool removed = (attributes & kDirectory) != 0 ? RemoveDirectoryW(target) != 0 : DeleteFileW(target) != 0;
    return {removed, removed ? __std_win_error::_Success : LastError()};
}

__std_win_error __stdcall __std_fs_rename(const wchar_t* source, const wchar_t* target) noexcept {
    constexpr unsigned long kReplaceExisting = 0x1;
    constexpr unsigned long kCopyAllowed = 0x2;
    // Replaces an existing target file. Between volumes, a file is moved by copying it and
    // deleting the source; a directory cannot be moved that way and fails.
    return MoveFileExW(source, target, kReplaceExisting | kCopyAllowed) != 0 ? __std_win_error::_Success : LastError();
}
