# The install package in the host's folder layout: what a player copies into the host's folder.
#   plugins/veltrace.dll            Windows builds only (the DLL the host loads)
#   data/Veltrace/*.png             the overlay's icons, where the plug-in asks for them
#   data/fonts/UAV-OSD-Sans-Mono.*  the overlay's font and its licence
#   INSTALL.txt                     how to install
# `cmake --install` writes it to a folder; `cpack` (`make package`) zips it as veltrace-<version>.zip.
set(VELTRACE_PACKAGE_ASSETS ${VELTRACE_ROOT}/assets)

# The icons are the overlay's rows' (overlay/overlay_rows.h); a unit test holds this list to them.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELTRACE_PACKAGE_ASSETS}/overlay-icons.txt)
file(STRINGS ${VELTRACE_PACKAGE_ASSETS}/overlay-icons.txt VELTRACE_OVERLAY_ICONS)
list(TRANSFORM VELTRACE_OVERLAY_ICONS PREPEND ${VELTRACE_PACKAGE_ASSETS}/)
install(FILES ${VELTRACE_OVERLAY_ICONS} DESTINATION data/Veltrace)
install(FILES
    ${VELTRACE_PACKAGE_ASSETS}/UAV-OSD-Sans-Mono.ttf
    ${VELTRACE_PACKAGE_ASSETS}/UAV-OSD-Sans-Mono.LICENSE.txt
  DESTINATION data/fonts)
install(FILES ${VELTRACE_ROOT}/packaging/INSTALL.txt DESTINATION .)
# Only a Windows DLL is a plug-in the host can load; the Linux library is the sandbox's.
if(WIN32)
  install(TARGETS veltrace RUNTIME DESTINATION plugins)
endif()

set(CPACK_PACKAGE_NAME veltrace)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME veltrace-${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Packing copies files; it must not wait for the whole project (sandbox, tests) to build first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
