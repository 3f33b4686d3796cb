// The Universal CRT's fenv.h over Wine's: the two functions MSVC's <cfenv> names that Wine's lacks.
#pragma once

#include_next <fenv.h>

#ifdef __cplusplus
extern "C" {
#endif
_ACRTIMP int __cdecl feraiseexcept(int exceptions);
_ACRTIMP int __cdecl feupdateenv(fenv_t const* environment);
#ifdef __cplusplus
}
#endif
