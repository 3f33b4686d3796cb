# Built files name sources by their path in the repository, never by the folders of the machine that
# built them: the plug-in a player installs carries no builder's path, and two builds of one commit
# agree. Debug information then names sources relative to the repository's root.
get_filename_component(_veltrace_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(MSVC AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang-cl has no /d1trimfile; its own driver's flag does the same.
  add_compile_options("/clang:-ffile-prefix-map=${_veltrace_root}/=")
elseif(MSVC)
  add_compile_options("/d1trimfile:${_veltrace_root}/")
else()
  add_compile_options("-ffile-prefix-map=${_veltrace_root}/=")
endif()
