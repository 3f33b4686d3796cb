# Project code builds warning-free; third-party headers come in as system headers.
add_library(veltrace_warnings INTERFACE)
if(MSVC)
  # The real host's compiler. /permissive- and /utf-8 make it read the sources as GCC and Clang do.
  target_compile_options(veltrace_warnings INTERFACE /W4 /WX /permissive- /utf-8 /EHsc)
else()
  target_compile_options(veltrace_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
endif()
