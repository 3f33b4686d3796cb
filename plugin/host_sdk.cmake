# What the plug-in needs when it is built alone: the host's import library, the host SDK's Dear ImGui
# and the {fmt} headers, each from a place the caller names. The host's classes are declared in the
# repository's own host/, in the host's shape. docs/real-host.md shows a Windows build.
set(VELTRACE_HOST_SDK_DIR "" CACHE PATH "Host SDK folder with the import library of 'pluginsdk' in lib/")
if(NOT VELTRACE_HOST_SDK_LIBRARY)
  find_library(VELTRACE_HOST_SDK_LIBRARY NAMES pluginsdk
    PATHS ${VELTRACE_HOST_SDK_DIR} PATH_SUFFIXES lib lib/x64 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endif()
if(NOT VELTRACE_HOST_SDK_LIBRARY)
  message(FATAL_ERROR "No host import library: set VELTRACE_HOST_SDK_DIR (with lib/pluginsdk.lib) "
                      "or VELTRACE_HOST_SDK_LIBRARY to its path")
endif()

# Dear ImGui: the real plug-in compiles in the sources the host's SDK ships (1.75, with the SDK's own
# imconfig.h beside imgui.h), so both copies agree on every record of the shared context.
if(NOT VELTRACE_IMGUI_SOURCE_DIR)
  set(VELTRACE_IMGUI_SOURCE_DIR "${VELTRACE_HOST_SDK_DIR}/imgui")
endif()
set(VELTRACE_IMGUI_SOURCE_DIR "" CACHE PATH "The host SDK's Dear ImGui 1.75 folder (imgui.cpp, imconfig.h and the rest)")
if(NOT EXISTS "${VELTRACE_IMGUI_SOURCE_DIR}/imgui.cpp")
  message(FATAL_ERROR "Dear ImGui 1.75's sources not found: set VELTRACE_IMGUI_SOURCE_DIR")
endif()
# Third-party code: built without the project's warnings.
add_library(veltrace_plugin_imgui STATIC
  ${VELTRACE_IMGUI_SOURCE_DIR}/imgui.cpp
  ${VELTRACE_IMGUI_SOURCE_DIR}/imgui_draw.cpp
  ${VELTRACE_IMGUI_SOURCE_DIR}/imgui_widgets.cpp)
set_target_properties(veltrace_plugin_imgui PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(veltrace_plugin_imgui SYSTEM INTERFACE ${VELTRACE_IMGUI_SOURCE_DIR})
if(WIN32)
  # Its default clipboard and IME functions need <windows.h>; the host's context supplies its own
  # (set when the host creates the context), so the plug-in's copy never calls them.
  target_compile_definitions(veltrace_plugin_imgui PRIVATE
    IMGUI_DISABLE_WIN32_DEFAULT_CLIPBOARD_FUNCTIONS IMGUI_DISABLE_WIN32_DEFAULT_IME_FUNCTIONS)
endif()
if(MSVC)
  target_compile_options(veltrace_plugin_imgui PRIVATE /w)
else()
  target_compile_options(veltrace_plugin_imgui PRIVATE -w)
endif()

add_library(host_api INTERFACE)
target_include_directories(host_api INTERFACE ${VELTRACE_ROOT})
target_include_directories(host_api SYSTEM INTERFACE ${VELTRACE_IMGUI_SOURCE_DIR})

# {fmt}, header-only: a folder holding fmt/format.h, or an installed package.
if(VELTRACE_MSVC_ABI AND NOT VELTRACE_FMT_INCLUDE_DIR AND EXISTS /usr/include/fmt/format.h)
  # Debian's headers, in a folder of their own: /usr/include would bring glibc's headers in.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/third-party)
  file(CREATE_LINK /usr/include/fmt ${CMAKE_BINARY_DIR}/third-party/fmt SYMBOLIC)
  set(VELTRACE_FMT_INCLUDE_DIR ${CMAKE_BINARY_DIR}/third-party CACHE PATH "")
endif()
set(VELTRACE_FMT_INCLUDE_DIR "" CACHE PATH "Folder that holds fmt/format.h ({fmt} 9)")
if(VELTRACE_FMT_INCLUDE_DIR)
  add_library(fmt::fmt-header-only INTERFACE IMPORTED)
  target_include_directories(fmt::fmt-header-only SYSTEM INTERFACE ${VELTRACE_FMT_INCLUDE_DIR})
  target_compile_definitions(fmt::fmt-header-only INTERFACE FMT_HEADER_ONLY=1)
else()
  find_package(fmt CONFIG REQUIRED)
endif()

# The base class's out-of-line members travel inside the plug-in.
set(VELTRACE_PLUGIN_BASE_SOURCE ${VELTRACE_ROOT}/host/plugin/bakkesmod_plugin.cpp)

if(VELTRACE_MSVC_ABI)
  include(${VELTRACE_ROOT}/windows/runtime.cmake)
endif()

function(veltrace_plugin_link_options target)
  if(VELTRACE_MSVC_ABI)
    set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "")
    veltrace_link_msvc_runtime(${target})
  elseif(WIN32)
    # veltrace.dll, exporting only what carries VELTRACE_EXPORT.
    set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "")
  else()
    target_link_options(${target} PRIVATE
      "-Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/exports.map" -Wl,-Bsymbolic -Wl,--exclude-libs,ALL)
  endif()
endfunction()
