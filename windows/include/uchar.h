// Stand-in for the Universal CRT's uchar.h, in place of Wine's (which typedefs char16_t and char32_t,
// keywords in C++): the conversions between UTF-16 or UTF-32 and multibyte text, as ucrtbase.dll
// exports them.
#pragma once

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif
_ACRTIMP size_t __cdecl c16rtomb(char* text, char16_t wide, mbstate_t* state);
_ACRTIMP size_t __cdecl c32rtomb(char* text, char32_t wide, mbstate_t* state);
_ACRTIMP size_t __cdecl mbrtoc16(char16_t* wide, char const* text, size_t size, mbstate_t* state);
_ACRTIMP size_t __cdecl mbrtoc32(char32_t* wide, char const* text, size_t size, mbstate_t* state);
#ifdef __cplusplus
}
#endif
