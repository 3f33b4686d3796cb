# veltrace.dll with the host's ABI, built on Linux as Visual Studio builds it: clang-cl (CMake's MSVC
# branches run), lld-link, MSVC's own standard library headers, Wine's UCRT-shaped C headers as the C
# library and our stand-ins for the Visual C++ runtime's headers (include/). windows/README.md.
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

set(CMAKE_C_COMPILER clang-cl-19)
set(CMAKE_CXX_COMPILER clang-cl-19)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER lld-link-19)
set(CMAKE_AR llvm-lib-19)
set(CMAKE_RC_COMPILER llvm-rc-19)
set(CMAKE_MT llvm-mt-19)
set(VELTRACE_WINE_LIB_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
set(VELTRACE_WINE_CRT_INCLUDE_DIR /usr/include/wine/wine/msvcrt)

# The /MD runtime, as a Visual Studio project's Release.
set(CMAKE_MSVC_RUNTIME_LIBRARY MultiThreadedDLL)
# No Windows SDK or Visual Studio folders here: the system headers are, in this order, MSVC's STL, our
# Visual C++ runtime stand-ins (which also wrap some of Wine's C headers), Wine's C library. The STL
# asks for MSVC's own compiler version; clang-cl is close enough for its headers. Release has no
# iterator debugging.
set(_veltrace_msvc_abi_flags
  "/X"
  "/imsvc ${VELTRACE_MSVC_STL_DIR}"
  "/imsvc ${_veltrace_root}/windows/include"
  "/imsvc ${VELTRACE_WINE_CRT_INCLUDE_DIR}"
  "/D_ALLOW_COMPILER_AND_STL_VERSION_MISMATCH /D_ITERATOR_DEBUG_LEVEL=0"
  # No stack cookies: they need the static runtime's __security_cookie, which runtime/ does not carry.
  "/GS-"
  # Function-local statics without thread-safe guards: windows/README.md says why that is safe.
  "/Zc:threadSafeInit-")
list(JOIN _veltrace_msvc_abi_flags " " _veltrace_msvc_abi_flags)
set(CMAKE_C_FLAGS_INIT "${_veltrace_msvc_abi_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_veltrace_msvc_abi_flags}")
# No import library of Microsoft's is here: each binary names its own (runtime.cmake).
foreach(_kind SHARED EXE)
  set(CMAKE_${_kind}_LINKER_FLAGS_INIT "/nodefaultlib /manifest:no")
endforeach()
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "No Windows SDK import libraries: the binary's own")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "No Windows SDK import libraries: the binary's own")

# Configure-time checks compile without linking: there is no runtime to link a test program against.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTRACE_MSVC_STL_DIR VELTRACE_HOST_SDK_DIR)
