// Stand-in for vcruntime_new_debug.h: the debug heap's operator new, which a Release build never uses.
#pragma once

#include <vcruntime_new.h>
