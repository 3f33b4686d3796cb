// The Universal CRT's io.h over Wine's, without Wine's old-name macros (open, sopen): UCRT declares
// those as functions, and a macro named open renames every member called open (std::ofstream::open).
#pragma once

#include_next <io.h>

#undef open
#undef sopen
