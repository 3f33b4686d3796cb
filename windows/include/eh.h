// Stand-in for eh.h, the Visual C++ runtime's exception-handling header: the terminate handler and
// its setter, as ucrtbase.dll exports them (C linkage, as the Universal CRT declares terminate).
#pragma once

#include <vcruntime.h>

extern "C" {
typedef void(__cdecl* terminate_handler)();
typedef void(__cdecl* terminate_function)();
typedef void(__cdecl* unexpected_handler)();
typedef void(__cdecl* unexpected_function)();

__declspec(dllimport) terminate_handler __cdecl set_terminate(terminate_handler handler) noexcept;
__declspec(dllimport) terminate_handler __cdecl _get_terminate() noexcept;
[[noreturn]] __declspec(dllimport) void __cdecl terminate() noexcept;
__declspec(dllimport) int __cdecl __uncaught_exceptions() noexcept;
}
