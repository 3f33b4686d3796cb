#pragma once

// The only place that spells compiler-specific attributes; the rest of the plug-in uses these names.

// Makes a name visible to the host that loads the library. On Windows that is the DLL's export
// table; elsewhere it is default visibility (the Linux version script then picks what stays).
#if defined(_WIN32)
#define VELTRACE_EXPORT __declspec(dllexport)
#else
#define VELTRACE_EXPORT __attribute__((visibility("default")))
#endif

// Keeps a function out of line so a rarely taken path does not weigh on its caller.
#if defined(_MSC_VER)
#define VELTRACE_NOINLINE __declspec(noinline)
#else
#define VELTRACE_NOINLINE [[gnu::noinline]]
#endif
