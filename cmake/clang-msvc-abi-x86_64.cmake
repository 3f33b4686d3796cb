# Builds for Windows x64 with the host's C++ ABI on Linux: clang for x86_64-pc-windows-msvc over MSVC's
# own standard library headers, lld-link, Wine's UCRT-shaped C headers as the C library, and our stand-ins
# for the Visual C++ runtime's headers (msvc-abi/include). docs/real-host.md says what it proves.
#
#   VELTRACE_MSVC_STL_DIR  MSVC's STL headers ("inc" of microsoft/STL); default ../shared/msvc-stl/inc
#   VELTRACE_HOST_SDK_DIR  the host SDK folder (lib/pluginsdk.lib, imgui/); default ../shared/host-sdk
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VELTRACE_MSVC_ABI ON)

get_filename_component(_veltrace_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
foreach(_name VELTRACE_MSVC_STL_DIR VELTRACE_HOST_SDK_DIR)
  if(NOT ${_name} AND DEFINED ENV{${_name}})
    set(${_name} "$ENV{${_name}}")
  endif()
endforeach()
if(NOT VELTRACE_MSVC_STL_DIR AND EXISTS "${_veltrace_root}/../shared/msvc-stl/inc")
  get_filename_component(VELTRACE_MSVC_STL_DIR "${_veltrace_root}/../shared/msvc-stl/inc" ABSOLUTE)
endif()
if(NOT VELTRACE_HOST_SDK_DIR AND EXISTS "${_veltrace_root}/../shared/host-sdk")
  get_filename_component(VELTRACE_HOST_SDK_DIR "${_veltrace_root}/../shared/host-sdk" ABSOLUTE)
endif()
if(NOT EXISTS "${VELTRACE_MSVC_STL_DIR}/yvals_core.h")
  message(FATAL_ERROR "MSVC's standard library headers not found: set VELTRACE_MSVC_STL_DIR to the "
                      "\"inc\" folder of microsoft/STL (it holds yvals_core.h)")
endif()
set(VELTRACE_MSVC_STL_DIR "${VELTRACE_MSVC_STL_DIR}" CACHE PATH "MSVC's standard library headers (microsoft/STL inc)")
set(VELTRACE_HOST_SDK_DIR "${VELTRACE_HOST_SDK_DIR}" CACHE PATH "Host SDK folder with lib/pluginsdk.lib and imgui/")

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER lld-link-19)
set(CMAKE_AR llvm-ar-19)
set(CMAKE_RC_COMPILER llvm-rc-19)
set(VELTRACE_LLVM_READOBJ llvm-readobj-19)
set(VELTRACE_LLVM_DLLTOOL llvm-dlltool-19)
set(VELTRACE_WINE_DLL_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
set(VELTRACE_WINE_CRT_INCLUDE_DIR /usr/include/wine/wine/msvcrt)

execute_process(COMMAND clang-19 -print-resource-dir OUTPUT_VARIABLE _clang_resource_dir
  OUTPUT_STRIP_TRAILING_WHITESPACE)

# In this order: clang's own headers, MSVC's STL, our Visual C++ runtime stand-ins (which also wrap
# some of Wine's C headers), Wine's C library. /MD runtime: _DLL and _MT; Release has no iterator
# debugging. The STL asks for MSVC's own compiler version; clang is close enough for its headers.
set(_veltrace_msvc_abi_flags
  "-fms-compatibility -fms-extensions -nostdinc"
  "-isystem ${_clang_resource_dir}/include"
  "-isystem ${VELTRACE_MSVC_STL_DIR}"
  "-isystem ${_veltrace_root}/msvc-abi/include"
  "-isystem ${VELTRACE_WINE_CRT_INCLUDE_DIR}"
  "-D_DLL -D_MT -D_ALLOW_COMPILER_AND_STL_VERSION_MISMATCH -D_ITERATOR_DEBUG_LEVEL=0"
  # Function-local statics without MSVC's thread-safe guards: docs/real-host.md says why that is safe.
  "-fno-threadsafe-statics")
list(JOIN _veltrace_msvc_abi_flags " " _veltrace_msvc_abi_flags)
set(CMAKE_C_FLAGS_INIT "${_veltrace_msvc_abi_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_veltrace_msvc_abi_flags}")
# No import library of Microsoft's is here: the DLL names its own (msvc-abi/runtime.cmake).
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -nostdlib -Xlinker /nodefaultlib")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "No Windows SDK import libraries: the DLL's own")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "No Windows SDK import libraries: the DLL's own")

# Configure-time checks compile without linking: there is no runtime to link a test program against.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTRACE_MSVC_STL_DIR VELTRACE_HOST_SDK_DIR)
