// The Universal CRT's stdio.h over Wine's: vsnprintf_s, inline over ucrtbase.dll's common function as
// UCRT's header defines it ({fmt} calls it under MSVC); _Mbstatet, which UCRT's stdio.h brings in
// through wchar.h; and the va_list forms of scanf that MSVC's <cstdio> names, declared only (the
// plug-in reads no text this way, so nothing links them).
#pragma once

#include <wchar.h>
#include_next <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif
// The stream buffer's pointers, which MSVC's <fstream> reads (ucrtbase.dll exports it).
int __cdecl _get_stream_buffer_pointers(FILE* stream, char*** base, char*** pointer, int** count);
int __cdecl vfscanf(FILE* stream, char const* format, va_list arguments);
int __cdecl vscanf(char const* format, va_list arguments);
int __cdecl vsscanf(char const* buffer, char const* format, va_list arguments);

static __inline int __cdecl vsnprintf_s(char* buffer, size_t size, size_t count, char const* format,
                                        va_list arguments) {
    int const result =
        __stdio_common_vsnprintf_s(_CRT_INTERNAL_LOCAL_PRINTF_OPTIONS, buffer, size, count, format, NULL, arguments);
    return result < 0 ? -1 : result;
}
#ifdef __cplusplus
}
#endif
