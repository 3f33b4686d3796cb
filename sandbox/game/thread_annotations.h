#pragma once

// Clang's thread-safety analysis (-Wthread-safety, on wherever clang builds the sandbox): a lock is a
// capability, data names the lock that guards it, and a function names the lock its caller must hold.
// Other compilers see none of it. The plug-in's own sources never use these: it is the sandbox's rule.
#if defined(__clang__)
#define SANDBOX_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define SANDBOX_THREAD_ATTRIBUTE(x)
#endif

#define CAPABILITY(name) SANDBOX_THREAD_ATTRIBUTE(capability(name))
#define SCOPED_CAPABILITY SANDBOX_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(capability) SANDBOX_THREAD_ATTRIBUTE(guarded_by(capability))
#define PT_GUARDED_BY(capability) SANDBOX_THREAD_ATTRIBUTE(pt_guarded_by(capability))
#define REQUIRES(...) SANDBOX_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) SANDBOX_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) SANDBOX_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) SANDBOX_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define RETURN_CAPABILITY(capability) SANDBOX_THREAD_ATTRIBUTE(lock_returned(capability))
// Only with a one-line reason beside it: where the analysis cannot follow what the code does.
#define NO_THREAD_SAFETY_ANALYSIS SANDBOX_THREAD_ATTRIBUTE(no_thread_safety_analysis)
