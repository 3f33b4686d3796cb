// The Universal CRT's wchar.h over Wine's: mbstate_t is UCRT's struct _Mbstatet (Wine's is an int, and
// the standard library lays out its conversion states with it), with the functions that take it
// declared over that type; and the wide functions MSVC's <cwchar> names that Wine's header lacks.
#pragma once

// Wine's declarations over its own mbstate_t keep other names; UCRT's follow.
#define mbstate_t __wine_mbstate_t
#define mbrlen __wine_mbrlen
#define mbrtowc __wine_mbrtowc
#define mbsrtowcs __wine_mbsrtowcs
#define wcrtomb __wine_wcrtomb
#define wcsrtombs __wine_wcsrtombs
#include_next <wchar.h>
#undef mbstate_t
#undef mbrlen
#undef mbrtowc
#undef mbsrtowcs
#undef wcrtomb
#undef wcsrtombs

#ifdef __cplusplus
extern "C" {
#endif
typedef struct _Mbstatet {
    unsigned long _Wchar;
    unsigned short _Byte;
    unsigned short _State;
} _Mbstatet;
typedef _Mbstatet mbstate_t;

_ACRTIMP size_t __cdecl mbrlen(char const* text, size_t size, mbstate_t* state);
_ACRTIMP size_t __cdecl mbrtowc(wchar_t* wide, char const* text, size_t size, mbstate_t* state);
_ACRTIMP size_t __cdecl mbsrtowcs(wchar_t* wide, char const** text, size_t count, mbstate_t* state);
_ACRTIMP size_t __cdecl wcrtomb(char* text, wchar_t wide, mbstate_t* state);
_ACRTIMP size_t __cdecl wcsrtombs(char* text, wchar_t const** wide, size_t size, mbstate_t* state);
_ACRTIMP int __cdecl mbsinit(mbstate_t const* state);
_ACRTIMP long double __cdecl wcstold(wchar_t const* text, wchar_t** end);
int __cdecl fwide(FILE* stream, int mode);
int __cdecl vfwscanf(FILE* stream, wchar_t const* format, va_list arguments);
int __cdecl vswscanf(wchar_t const* buffer, wchar_t const* format, va_list arguments);
int __cdecl vwscanf(wchar_t const* format, va_list arguments);
#ifdef __cplusplus
}
#endif
