// The Universal CRT's math.h over Wine's: Wine's header lacks what UCRT's adds for C++ and C99, which
// MSVC's <cmath> names. long double is double on MSVC's x64, so the long double functions are the
// double ones, inline as UCRT defines its own; the classification functions are overloads, not macros,
// as UCRT's are for C++ (over the compiler's builtins here: no import).
#pragma once

#include_next <math.h>

#undef fpclassify
#undef signbit
#undef isinf
#undef isnan
#undef isnormal
#undef isfinite
#undef isgreater
#undef isgreaterequal
#undef isless
#undef islessequal
#undef islessgreater
#undef isunordered

// Float and double expressions are evaluated in their own precision on x64, so neither type needs
// a wider one.
typedef float float_t;
typedef double double_t;

extern "C" {
// These come before the wrappers because erfcl, fmal, nanl and nexttowardl below call them.
_ACRTIMP double __cdecl erfc(double x);
_ACRTIMP float __cdecl erfcf(float x);
_ACRTIMP double __cdecl fma(double x, double y, double z);
_ACRTIMP float __cdecl fmaf(float x, float y, float z);
_ACRTIMP double __cdecl nan(char const* tag);
_ACRTIMP float __cdecl nanf(char const* tag);
_ACRTIMP double __cdecl nexttoward(double x, long double y);
_ACRTIMP float __cdecl nexttowardf(float x, long double y);
}

extern "C++" {
// clang-format off
#define VELTRACE_UCRT_LONG_DOUBLE_1(name) \
    inline long double __cdecl name##l(long double x) noexcept { return name(static_cast<double>(x)); }
// For pow this produces powl(x, y), which returns pow of the two values as doubles. The casts lose
// nothing, since both types have the same 64-bit format here.
#define VELTRACE_UCRT_LONG_DOUBLE_2(name) \
    inline long double __cdecl name##l(long double x, long double y) noexcept { \
        return name(static_cast<double>(x), static_cast<double>(y)); }
// clang-format on
VELTRACE_UCRT_LONG_DOUBLE_1(acos)
VELTRACE_UCRT_LONG_DOUBLE_1(acosh)
VELTRACE_UCRT_LONG_DOUBLE_1(asin)
VELTRACE_UCRT_LONG_DOUBLE_1(asinh)
VELTRACE_UCRT_LONG_DOUBLE_1(atan)
VELTRACE_UCRT_LONG_DOUBLE_1(atanh)
VELTRACE_UCRT_LONG_DOUBLE_1(cbrt)
VELTRACE_UCRT_LONG_DOUBLE_1(ceil)
VELTRACE_UCRT_LONG_DOUBLE_1(cos)
VELTRACE_UCRT_LONG_DOUBLE_1(cosh)
VELTRACE_UCRT_LONG_DOUBLE_1(erf)
VELTRACE_UCRT_LONG_DOUBLE_1(erfc)
VELTRACE_UCRT_LONG_DOUBLE_1(exp)
VELTRACE_UCRT_LONG_DOUBLE_1(exp2)
VELTRACE_UCRT_LONG_DOUBLE_1(expm1)
VELTRACE_UCRT_LONG_DOUBLE_1(fabs)
VELTRACE_UCRT_LONG_DOUBLE_1(floor)
VELTRACE_UCRT_LONG_DOUBLE_1(lgamma)
VELTRACE_UCRT_LONG_DOUBLE_1(log)
VELTRACE_UCRT_LONG_DOUBLE_1(log10)
VELTRACE_UCRT_LONG_DOUBLE_1(log1p)
VELTRACE_UCRT_LONG_DOUBLE_1(log2)
VELTRACE_UCRT_LONG_DOUBLE_1(logb)
VELTRACE_UCRT_LONG_DOUBLE_1(nearbyint)
VELTRACE_UCRT_LONG_DOUBLE_1(rint)
VELTRACE_UCRT_LONG_DOUBLE_1(round)
VELTRACE_UCRT_LONG_DOUBLE_1(sin)
VELTRACE_UCRT_LONG_DOUBLE_1(sinh)
VELTRACE_UCRT_LONG_DOUBLE_1(sqrt)
VELTRACE_UCRT_LONG_DOUBLE_1(tan)
VELTRACE_UCRT_LONG_DOUBLE_1(tanh)
VELTRACE_UCRT_LONG_DOUBLE_1(tgamma)
VELTRACE_UCRT_LONG_DOUBLE_1(trunc)
VELTRACE_UCRT_LONG_DOUBLE_2(atan2)
VELTRACE_UCRT_LONG_DOUBLE_2(copysign)
VELTRACE_UCRT_LONG_DOUBLE_2(fdim)
VELTRACE_UCRT_LONG_DOUBLE_2(fmax)
VELTRACE_UCRT_LONG_DOUBLE_2(fmin)
VELTRACE_UCRT_LONG_DOUBLE_2(fmod)
VELTRACE_UCRT_LONG_DOUBLE_2(hypot)
VELTRACE_UCRT_LONG_DOUBLE_2(nextafter)
VELTRACE_UCRT_LONG_DOUBLE_2(pow)
VELTRACE_UCRT_LONG_DOUBLE_2(remainder)
#undef VELTRACE_UCRT_LONG_DOUBLE_1
#undef VELTRACE_UCRT_LONG_DOUBLE_2

inline long double __cdecl fmal(long double x, long double y, long double z) noexcept {
    // One call keeps fma's single rounding. With x and y both 1 + 2^-27 and z = -(1 + 2^-26), the
    // result is 2^-54; x * y + z in separate steps would round the product first and give 0.
    return fma(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}
inline long double __cdecl frexpl(long double x, int* exponent) noexcept {
    // Splits x into a fraction of magnitude 0.5 up to but excluding 1 and a power of two: 8.0
    // returns 0.5 and stores 4. Zero returns zero and stores 0.
    return frexp(static_cast<double>(x), exponent);
}
inline long double __cdecl ldexpl(long double x, int exponent) noexcept {
    // The inverse of frexpl: 0.5 with exponent 4 gives 8.0.
    return ldexp(static_cast<double>(x), exponent);
}
inline long double __cdecl modfl(long double x, long double* integral) noexcept {
    // A long double* does not convert to double*, even though the two types have the same size, so
    // modf writes to a local that is then copied out.
    double whole = 0.0;
    double const fraction = modf(static_cast<double>(x), &whole);
    *integral = whole;
    // Both parts carry the sign of x: -3.75 returns -0.75 and stores -3.0.
    return fraction;
}
inline long double __cdecl nanl(char const* tag) noexcept { return nan(tag); }
inline long double __cdecl nexttowardl(long double x, long double y) noexcept {
    // y stays uncast because nexttoward takes a long double there. The step is that of a double:
    // from 1.0 towards 2.0 it gives 1 + 2^-52.
    return nexttoward(static_cast<double>(x), y);
}
inline long double __cdecl scalbnl(long double x, int exponent) noexcept {
    // Scales by a power of two: 3.0 with exponent 4 gives 48.0.
    return scalbn(static_cast<double>(x), exponent);
}
inline long double __cdecl scalblnl(long double x, long exponent) noexcept {
    return scalbln(static_cast<double>(x), exponent);
}
inline long double __cdecl remquol(long double x, long double y, int* quotient) noexcept {
    // The quotient is rounded to nearest, so the remainder can be negative: 5 and 3 give -1, with
    // 2 stored.
    return remquo(static_cast<double>(x), static_cast<double>(y), quotient);
}
inline int __cdecl ilogbl(long double x) noexcept { return ilogb(static_cast<double>(x)); }
// Follows the current rounding mode, so 2.5 gives 2 under the default one. long has 32 bits on
// Windows; larger results need llrintl.
inline long __cdecl lrintl(long double x) noexcept { return lrint(static_cast<double>(x)); }
inline long long __cdecl llrintl(long double x) noexcept { return llrint(static_cast<double>(x)); }
// Rounds halves away from zero whatever the rounding mode: 2.5 gives 3.
inline long __cdecl lroundl(long double x) noexcept { return lround(static_cast<double>(x)); }
inline long long __cdecl llroundl(long double x) noexcept { return llround(static_cast<double>(x)); }

// clang-format off
#define VELTRACE_UCRT_CLASSIFY(name, builtin) \
    inline bool name(float x) noexcept { return builtin(x); } \
    inline bool name(double x) noexcept { return builtin(x); } \
    inline bool name(long double x) noexcept { return builtin(x); }
// Two type parameters let mixed arguments such as a float and a double through without a cast.
// With a NaN operand isunordered is true and the other comparisons are false, and a quiet NaN does
// not raise the invalid flag as the < operator would.
#define VELTRACE_UCRT_COMPARE(name, builtin) \
    template <class L, class R> inline bool name(L x, R y) noexcept { return builtin(x, y); }
// clang-format on
VELTRACE_UCRT_CLASSIFY(signbit, __builtin_signbit)
VELTRACE_UCRT_CLASSIFY(isinf, __builtin_isinf)
VELTRACE_UCRT_CLASSIFY(isnan, __builtin_isnan)
VELTRACE_UCRT_CLASSIFY(isnormal, __builtin_isnormal)
VELTRACE_UCRT_CLASSIFY(isfinite, __builtin_isfinite)
VELTRACE_UCRT_COMPARE(isgreater, __builtin_isgreater)
VELTRACE_UCRT_COMPARE(isgreaterequal, __builtin_isgreaterequal)
VELTRACE_UCRT_COMPARE(isless, __builtin_isless)
VELTRACE_UCRT_COMPARE(islessequal, __builtin_islessequal)
VELTRACE_UCRT_COMPARE(islessgreater, __builtin_islessgreater)
VELTRACE_UCRT_COMPARE(isunordered, __builtin_isunordered)
#undef VELTRACE_UCRT_CLASSIFY
#undef VELTRACE_UCRT_COMPARE

template <class T>
inline int fpclassify(T x) noexcept {
    // The builtin returns one of its first five arguments by position, so their order must stay:
    // NaN, infinite, normal, subnormal, zero. x keeps its own type because the class depends on
    // it: 1e-40 is subnormal as a float but normal as a double.
    return __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x);
}
}
