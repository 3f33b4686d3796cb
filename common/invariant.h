#pragma once

// Checks of what the code relies on and no caller can break, such as a buffer handed back twice.
// Builds that run the tests define VELTRACE_CHECK_INVARIANTS (the VELTRACE_INVARIANTS option, on in
// every Linux preset) and stop at the first broken one; the DLL players install leaves them out, so
// they cost the game nothing.
#if defined(VELTRACE_CHECK_INVARIANTS)
#include <cstdio>
#include <cstdlib>
#define VELTRACE_ASSERT(condition) \
    ((condition)                   \
         ? static_cast<void>(0)    \
         : (std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition), std::abort()))
#else
// Not evaluated, yet the names in it count as used.
#define VELTRACE_ASSERT(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
