#pragma once

// Checks of what the code relies on and no caller can break, such as a buffer handed back twice.
// The asan-ubsan and tsan presets define VELTRACE_CHECK_INVARIANTS (the VELTRACE_INVARIANTS option)
// and stop at the first broken one; the DLL players install, a plain configure and the default preset
// leave them out, so they cost the game nothing.
//
// Left out, the condition is not evaluated at all: a check may cost more than the work it guards, and
// the game's thread would pay for it. So nothing that does work may stand inside one: clang-tidy's
// bugprone-assert-side-effect knows this macro and refuses any call but a const member's (make test),
// and the whole suite runs both with and without the checks (docs/reliability.md).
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
