# What MSVC's /MD runtime gives a binary, for the build with the host's ABI (toolchain.cmake):
#   - the runtime DLLs' import libraries Wine ships (libwine-dev), vcruntime140's first: lld-link takes
#     each name from the first library that has it, and Wine's ucrtbase.dll also carries what Windows
#     has only in vcruntime140.dll (check.sh holds each import to its DLL);
#   - msvcp140's made from Wine's DLL (make_import_library.cmake), since Wine's has no C++ name;
#   - veltrace_msvc_runtime, our stand-in for the static part of the runtime (runtime/).
# The MSVC branches of the project's CMake files are the ones a Visual Studio configure takes.
if(NOT MSVC)
  message(FATAL_ERROR "The Windows-ABI build needs an MSVC-like compiler (clang-cl); found ${CMAKE_CXX_COMPILER}")
endif()
get_target_property(_warnings veltrace_warnings INTERFACE_COMPILE_OPTIONS)
message(STATUS "Windows-ABI build: ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} with an MSVC-like command "
  "line (MSVC ${MSVC}), runtime ${CMAKE_MSVC_RUNTIME_LIBRARY}, warnings ${_warnings}")

set(msvcp140 ${CMAKE_BINARY_DIR}/windows/msvcp140.lib)
add_custom_command(OUTPUT ${msvcp140}
  COMMAND ${CMAKE_COMMAND} -DDLL=${VELTRACE_WINE_LIB_DIR}/msvcp140.dll -DLIBRARY=${msvcp140}
    -DREADOBJ=llvm-readobj-19 -DDLLTOOL=llvm-dlltool-19 -P ${CMAKE_CURRENT_LIST_DIR}/make_import_library.cmake
  DEPENDS ${VELTRACE_WINE_LIB_DIR}/msvcp140.dll ${CMAKE_CURRENT_LIST_DIR}/make_import_library.cmake
  COMMENT "Import library msvcp140.lib from Wine's msvcp140.dll"
  VERBATIM)
add_custom_target(veltrace_msvc_import_libraries DEPENDS ${msvcp140})
set(VELTRACE_MSVC_ABI_IMPORT_LIBRARIES ${VELTRACE_WINE_LIB_DIR}/libvcruntime140.a
  ${VELTRACE_WINE_LIB_DIR}/libucrtbase.a ${msvcp140} ${VELTRACE_WINE_LIB_DIR}/libkernel32.a)

file(GLOB VELTRACE_MSVC_RUNTIME_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/runtime/*.cpp)
add_library(veltrace_msvc_runtime OBJECT ${VELTRACE_MSVC_RUNTIME_SOURCES})
target_link_libraries(veltrace_msvc_runtime PRIVATE veltrace_warnings)
# The runtime's own names (_DllMainCRTStartup, __chkstk, ...) go against the project's style rules.
set_target_properties(veltrace_msvc_runtime PROPERTIES UNITY_BUILD OFF)

function(veltrace_link_msvc_runtime target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:veltrace_msvc_runtime>)
  add_dependencies(${target} veltrace_msvc_import_libraries)
  target_link_libraries(${target} PRIVATE ${VELTRACE_MSVC_ABI_IMPORT_LIBRARIES})
  # Every linker warning is an error too; the DLL's entry point is the stand-in's.
  target_link_options(${target} PRIVATE /WX /entry:_DllMainCRTStartup)
endfunction()
