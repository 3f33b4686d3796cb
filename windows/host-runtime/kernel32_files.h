/*
 * Declares the file, directory, path and text-conversion calls of kernel32.dll using built-in
 * types only, with handles as void*. The two structures mirror memory that the system fills:
 * GetFileAttributesExW receives one through an untyped data pointer, so the compiler cannot check
 * its layout. Failing calls report through their return value, and GetLastError then gives the
 * reason.
 */
#pragma once

// The kernel32.dll functions behind std::filesystem's operations, declared as kernel32.dll exports them
// (the Windows SDK's headers are not ours to have).

struct Win32FileTime {
    // The low half comes first. The time is high * 2^32 + low in units of 100 ns, so high 1 and
    // low 0 mean 4294967296 units, about 429.5 seconds.
    unsigned long low;
    unsigned long high;
};

// WIN32_FILE_ATTRIBUTE_DATA
struct Win32FileAttributeData {
    unsigned long attributes;
    // Because the times are pairs of 32-bit halves, they need only 4-byte alignment and follow
    // attributes without padding: 4 + 3 * 8 + 4 + 4 = 36 bytes. A 64-bit member here would shift
    // the later fields.
    Win32FileTime creation;
    Win32FileTime lastAccess;
    Win32FileTime lastWrite;
    // Here the high half comes first, the reverse of Win32FileTime.
    unsigned long sizeHigh;
    unsigned long sizeLow;
};

extern "C" {
// The code is kept per thread and later calls may overwrite it, so read it straight after the
// failure.
__declspec(dllimport) unsigned long __stdcall GetLastError();
__declspec(dllimport) unsigned long __stdcall GetFullPathNameW(const wchar_t* file, unsigned long size, wchar_t* buffer,
                                                               wchar_t** filePart);
// Failure is the handle value -1, not null.
__declspec(dllimport) void* __stdcall CreateFileW(const wchar_t* file, unsigned long access, unsigned long share,
                                                  void* security, unsigned long disposition, unsigned long flags,
                                                  void* templateFile);
__declspec(dllimport) int __stdcall CloseHandle(void* handle);
__declspec(dllimport) unsigned long __stdcall GetFinalPathNameByHandleW(void* file, wchar_t* path, unsigned long size,
                                                                        unsigned long flags);
__declspec(dllimport) int __stdcall CopyFileW(const wchar_t* from, const wchar_t* to, int failIfExists);
// A search handle is released with FindClose, not CloseHandle.
__declspec(dllimport) void* __stdcall FindFirstFileExW(const wchar_t* pattern, int infoLevel, void* data, int searchOp,
                                                       void* filter, unsigned long flags);
__declspec(dllimport) int __stdcall FindNextFileW(void* find, void* data);
__declspec(dllimport) int __stdcall FindClose(void* find);
__declspec(dllimport) int __stdcall GetFileAttributesExW(const wchar_t* file, int infoLevel, void* data);
__declspec(dllimport) unsigned long __stdcall GetFileAttributesW(const wchar_t* file);
__declspec(dllimport) int __stdcall WideCharToMultiByte(unsigned int codePage, unsigned long flags, const wchar_t* wide,
                                                        int wideSize, char* text, int textSize, const char* defaultChar,
                                                        int* usedDefault);
__declspec(dllimport) unsigned long __stdcall GetTempPathW(unsigned long size, wchar_t* buffer);
__declspec(dllimport) int __stdcall CreateDirectoryW(const wchar_t* path, void* security);
__declspec(dllimport) int __stdcall RemoveDirectoryW(const wchar_t* path);
__declspec(dllimport) int __stdcall DeleteFileW(const wchar_t* file);
__declspec(dllimport) int __stdcall MoveFileExW(const wchar_t* from, const wchar_t* to, unsigned long flags);
}
