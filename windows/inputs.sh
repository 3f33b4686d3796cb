# Sourced by the scripts that configure the Windows-ABI presets (windows/check.sh, scripts/package.sh,
# scripts/wine-play.sh), with $root the repository's top. Sets stl_dir and sdk_dir, absolute once both
# are there, and windows_missing to what is not there.
stl_dir=${VELTRACE_MSVC_STL_DIR:-$root/../shared/msvc-stl/inc}
sdk_dir=${VELTRACE_HOST_SDK_DIR:-$root/../shared/host-sdk}
windows_missing=()
[ -f "$stl_dir/yvals_core.h" ] || windows_missing+=("no MSVC standard library headers at $stl_dir")
[ -f "$sdk_dir/lib/pluginsdk.lib" ] && [ -f "$sdk_dir/imgui/imgui.cpp" ] || windows_missing+=("no host SDK at $sdk_dir")
if [ "${#windows_missing[@]}" -eq 0 ]; then
  stl_dir=$(cd "$stl_dir" && pwd)
  sdk_dir=$(cd "$sdk_dir" && pwd)
fi
windows_inputs_hint="pass VELTRACE_MSVC_STL_DIR=<microsoft/STL inc folder> VELTRACE_HOST_SDK_DIR=<folder with lib/pluginsdk.lib and imgui/>"

# configure_windows PRESET DIR [CMAKE_ARGS...]: the preset over those folders, its output in
# DIR/configure.log (shown on failure). A tree configured with another toolchain file starts afresh.
configure_windows() {
  local preset=$1 dir=$2
  shift 2
  grep -qsF "$root/windows/toolchain.cmake" "$dir"/CMakeFiles/*/CMakeSystem.cmake || rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  mkdir -p "$dir"
  cmake --preset "$preset" -DVELTRACE_MSVC_STL_DIR="$stl_dir" -DVELTRACE_HOST_SDK_DIR="$sdk_dir" "$@" \
    >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
}
