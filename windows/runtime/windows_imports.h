#pragma once

// The few Windows functions the static runtime's stand-in calls, declared as kernel32.dll exports
// them (the Windows SDK's headers are not ours to have).

extern "C" {
__declspec(dllimport) unsigned long __stdcall GetLastError();
__declspec(dllimport) int __stdcall MultiByteToWideChar(unsigned int codePage, unsigned long flags, char const* text,
                                                        int textSize, wchar_t* wide, int wideSize);
__declspec(dllimport) unsigned long __stdcall FormatMessageA(unsigned long flags, void const* source,
                                                             unsigned long messageId, unsigned long languageId,
                                                             char* buffer, unsigned long size, void* arguments);
__declspec(dllimport) void* __stdcall LocalFree(void* memory);
}

namespace windows {
constexpr unsigned long processAttach = 1;             // DLL_PROCESS_ATTACH
constexpr unsigned long processDetach = 0;             // DLL_PROCESS_DETACH
constexpr unsigned long errInvalidChars = 0x8;         // MB_ERR_INVALID_CHARS
constexpr unsigned long formatAllocateBuffer = 0x100;  // FORMAT_MESSAGE_ALLOCATE_BUFFER
constexpr unsigned long formatIgnoreInserts = 0x200;   // FORMAT_MESSAGE_IGNORE_INSERTS
constexpr unsigned long formatFromSystem = 0x1000;     // FORMAT_MESSAGE_FROM_SYSTEM
}  // namespace windows
