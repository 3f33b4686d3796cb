// The Universal CRT's stdlib.h over Wine's: adds abs for long and long long, which UCRT's header
// defines for C++; errno's codes, which UCRT's brings in; and quick_exit's registration, which UCRT
// routes to _crt_at_quick_exit.
#pragma once

#include_next <stdlib.h>
#include <errno.h>
#include <corecrt_startup.h>
#include <process.h>

#ifdef __cplusplus
extern "C++" {
inline long __cdecl abs(long x) noexcept { return labs(x); }
inline long long __cdecl abs(long long x) noexcept { return llabs(x); }
inline int __cdecl at_quick_exit(_PVFV function) noexcept { return _crt_at_quick_exit(function); }
}
#endif
