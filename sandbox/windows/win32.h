/*
 * Declares by hand the kernel32.dll functions that the Windows sources call, with the constants
 * they pass in namespace win32. Plain types stand in for the SDK's: unsigned long for 32-bit
 * values, int for success flags, void* for handles and modules. Under extern "C" on x64 the linker
 * matches names alone, so a wrong parameter list here would link and then misbehave at run time.
 */
#pragma once

// The Windows functions the sandbox's Windows forms call, declared as kernel32.dll exports them (the
// Windows SDK's headers are not ours to have).

#include <cstddef>
#include <cstdint>

extern "C" {
using WinHandle = void*;
using WinProc = std::intptr_t(__stdcall*)();
using WinCtrlHandler = int(__stdcall*)(unsigned long);

__declspec(dllimport) unsigned long __stdcall GetLastError();
__declspec(dllimport) WinHandle __stdcall LoadLibraryW(const wchar_t* file);
// The result has a generic function type, so a caller must cast it to the real signature before
// calling it.
__declspec(dllimport) WinProc __stdcall GetProcAddress(WinHandle module, const char* name);
// Gives up one reference; the module stays loaded while others remain, which is why CloseLibrary
// looks for it afterwards.
__declspec(dllimport) int __stdcall FreeLibrary(WinHandle module);
__declspec(dllimport) WinHandle __stdcall GetModuleHandleW(const wchar_t* name);
// Returns the number of characters copied, without the terminator, or 0 on failure; CloseLibrary
// resizes its buffer to that.
__declspec(dllimport) unsigned long __stdcall GetModuleFileNameW(WinHandle module, wchar_t* name, unsigned long size);
__declspec(dllimport) int __stdcall QueryPerformanceCounter(std::int64_t* count);
__declspec(dllimport) int __stdcall QueryPerformanceFrequency(std::int64_t* frequency);
// Needs a valid `old` pointer even when the caller has no use for the previous protection.
__declspec(dllimport) int __stdcall VirtualProtect(void* address, std::size_t size, unsigned long protection,
                                                   unsigned long* old);
__declspec(dllimport) unsigned long __stdcall GetCurrentProcessId();
__declspec(dllimport) WinHandle __stdcall OpenProcess(unsigned long access, int inherit, unsigned long id);
__declspec(dllimport) int __stdcall GetExitCodeProcess(WinHandle process, unsigned long* code);
__declspec(dllimport) int __stdcall CloseHandle(WinHandle handle);
// Failure is kInvalidHandle, whereas OpenProcess reports it as null, so the two results need
// different tests.
__declspec(dllimport) WinHandle __stdcall CreateFileW(const wchar_t* file, unsigned long access, unsigned long share,
                                                      void* security, unsigned long disposition, unsigned long flags,
                                                      WinHandle templateFile);
__declspec(dllimport) int __stdcall WriteFile(WinHandle file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) int __stdcall FlushFileBuffers(WinHandle file);
__declspec(dllimport) int __stdcall MoveFileExW(const wchar_t* from, const wchar_t* to, unsigned long flags);
__declspec(dllimport) int __stdcall DeleteFileW(const wchar_t* file);
__declspec(dllimport) int __stdcall SetConsoleCtrlHandler(WinCtrlHandler handler, int add);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);
}

namespace win32 {
// Not constexpr, because a reinterpret_cast is not allowed in a constant expression.
inline WinHandle const kInvalidHandle = reinterpret_cast<WinHandle>(static_cast<std::intptr_t>(-1));
constexpr unsigned long kGenericWrite = 0x40000000;
// Fails when the name already exists, so a caller never opens somebody else's file.
constexpr unsigned long kCreateNew = 1;
constexpr unsigned long kAttributeNormal = 0x80;
constexpr unsigned long kMoveReplaceExisting = 0x1;
constexpr unsigned long kMoveWriteThrough = 0x8;
constexpr unsigned long kProcessQueryLimitedInformation = 0x1000;
// The exit code reported for a process that has not ended.
constexpr unsigned long kStillActive = 259;
constexpr unsigned long kPageReadWrite = 0x04;
constexpr unsigned long kCtrlC = 0;
constexpr unsigned long kCtrlBreak = 1;
constexpr unsigned long kCtrlClose = 2;
}  // namespace win32
