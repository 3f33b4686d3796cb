# What MSVC's /MD runtime gives a DLL, for the clang build with the host's ABI
# (cmake/clang-msvc-abi-x86_64.cmake):
#   - import libraries for the runtime DLLs, made at build time from the export tables of Wine's
#     DLLs, each name in the library of the DLL that exports it on Windows (make_import_library.cmake);
#   - veltrace_msvc_runtime, our stand-in for the static part of the runtime (msvc-abi/runtime/).
set(VELTRACE_MSVC_ABI_LIB_DIR ${CMAKE_BINARY_DIR}/msvc-abi/lib)
set(VELTRACE_MSVC_ABI_IMPORT_LIBRARIES)
# vcruntime140 first: what it exports leaves ucrtbase's library (Wine forwards those names from
# ucrtbase.dll; Windows's ucrtbase.dll does not carry them all).
foreach(dll vcruntime140 ucrtbase msvcp140 kernel32)
  set(library ${VELTRACE_MSVC_ABI_LIB_DIR}/${dll}.lib)
  set(exclude "")
  if(dll STREQUAL "ucrtbase")
    set(exclude ${VELTRACE_WINE_DLL_DIR}/vcruntime140.dll)
  endif()
  add_custom_command(OUTPUT ${library}
    COMMAND ${CMAKE_COMMAND} -DDLL=${VELTRACE_WINE_DLL_DIR}/${dll}.dll -DEXCLUDE_DLL=${exclude}
      -DLIBRARY=${library} -DREADOBJ=${VELTRACE_LLVM_READOBJ} -DDLLTOOL=${VELTRACE_LLVM_DLLTOOL}
      -P ${CMAKE_CURRENT_LIST_DIR}/make_import_library.cmake
    DEPENDS ${VELTRACE_WINE_DLL_DIR}/${dll}.dll ${CMAKE_CURRENT_LIST_DIR}/make_import_library.cmake
    COMMENT "Import library ${dll}.lib from Wine's ${dll}.dll"
    VERBATIM)
  list(APPEND VELTRACE_MSVC_ABI_IMPORT_LIBRARIES ${library})
endforeach()
add_custom_target(veltrace_msvc_import_libraries DEPENDS ${VELTRACE_MSVC_ABI_IMPORT_LIBRARIES})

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
  target_link_options(${target} PRIVATE "LINKER:/WX" "LINKER:/entry:_DllMainCRTStartup")
endfunction()
