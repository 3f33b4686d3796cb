// The Universal CRT's time.h over Wine's: the timespec types and timespec_get, which MSVC's
// standard library uses for its clocks and waits.
#pragma once

#include_next <time.h>

#ifdef __cplusplus
extern "C" {
#endif
struct _timespec32 {
    __time32_t tv_sec;
    long tv_nsec;
};
struct _timespec64 {
    __time64_t tv_sec;
    long tv_nsec;
};
struct timespec {
    time_t tv_sec;
    long tv_nsec;
};
_ACRTIMP int __cdecl _timespec64_get(struct _timespec64* now, int base);
static __inline int __cdecl timespec_get(struct timespec* now, int base) {
    return _timespec64_get((struct _timespec64*)now, base);
}
#ifdef __cplusplus
}
#endif
