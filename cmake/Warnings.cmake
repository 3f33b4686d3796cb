# Project code builds warning-free; third-party headers come in as system headers.
add_library(veltrace_warnings INTERFACE)
target_compile_options(veltrace_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
  -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
