# Everything here comes from Debian's archive (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)

# Dear ImGui ships as a static, position-independent archive with its backends inside.
find_library(IMGUI_ARCHIVE NAMES libimgui.a REQUIRED)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(STB_ARCHIVE NAMES libstb.a REQUIRED)
find_library(STB_SHARED NAMES stb REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

add_library(imgui_headers INTERFACE)
target_include_directories(imgui_headers SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)

# The copy the plug-in carries inside itself, with the stb parts the font atlas needs.
add_library(imgui_static INTERFACE)
target_link_libraries(imgui_static INTERFACE imgui_headers ${IMGUI_ARCHIVE} ${STB_ARCHIVE} m)

# The host's copy.
add_library(imgui_host INTERFACE)
target_link_libraries(imgui_host INTERFACE imgui_headers ${IMGUI_ARCHIVE} ${STB_SHARED} m)

add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# Fonts from the data folder are checked with FreeType before the atlas builder reads them.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(OSMESA IMPORTED_TARGET osmesa)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
# Animated captures are GIF files (libgif-dev).
find_package(GIF 5 REQUIRED)

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
