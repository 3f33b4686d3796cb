# Project code builds warning-free; third-party headers come in as system headers.
# Warnings are errors where we build (every preset in CMakePresets.json, so make test and CI); a plain
# configure, such as the plug-in-only build docs/real-host.md gives users, keeps the warnings and does
# not fail on them, so a newer compiler's new warning does not stop someone else's build.
option(VELTRACE_WARNINGS_AS_ERRORS "Make the project's warnings errors (-Werror, /WX for MSVC)" OFF)

add_library(veltrace_warnings INTERFACE)
if(MSVC)
  # The real host's compiler. /permissive- and /utf-8 make it read the sources as GCC and Clang do.
  target_compile_options(veltrace_warnings INTERFACE /W4 /permissive- /utf-8 /EHsc)
  if(VELTRACE_WARNINGS_AS_ERRORS)
    target_compile_options(veltrace_warnings INTERFACE /WX)
  endif()
else()
  target_compile_options(veltrace_warnings INTERFACE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  # Clang's thread-safety analysis: the sandbox's lock rules (sandbox/game/thread_annotations.h) are
  # checked wherever clang builds it, the fuzz preset's host library among them (make test).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(veltrace_warnings INTERFACE -Wthread-safety)
  endif()
  if(VELTRACE_WARNINGS_AS_ERRORS)
    target_compile_options(veltrace_warnings INTERFACE -Werror)
  endif()
endif()
