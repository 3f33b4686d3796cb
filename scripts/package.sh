#!/usr/bin/env bash
# make package: builds veltrace.dll with the host's ABI (preset windows-msvc-abi, the DLL alone) and packs
# it with the assets into OUT/veltrace-<version>.zip. Needs MSVC's STL headers and the host's SDK, as
# windows/check.sh does; without them there is no plug-in to pack, so it stops and says why.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-out}
build=$root/build/windows-msvc-abi

stl_dir=${VELTRACE_MSVC_STL_DIR:-$root/../shared/msvc-stl/inc}
sdk_dir=${VELTRACE_HOST_SDK_DIR:-$root/../shared/host-sdk}
if ! [ -f "$stl_dir/yvals_core.h" ] || ! [ -f "$sdk_dir/lib/pluginsdk.lib" ]; then
  echo "package: no veltrace.dll to pack without MSVC's standard library headers and the host's SDK:" \
    "pass VELTRACE_MSVC_STL_DIR=<microsoft/STL inc folder> VELTRACE_HOST_SDK_DIR=<folder with lib/pluginsdk.lib and imgui/>" >&2
  exit 1
fi

# A tree configured with another toolchain file is configured afresh.
grep -qsF "$root/windows/toolchain.cmake" "$build"/CMakeFiles/*/CMakeSystem.cmake || rm -rf "$build"/CMakeCache.txt "$build"/CMakeFiles
cmake --preset windows-msvc-abi -DVELTRACE_MSVC_STL_DIR="$(cd "$stl_dir" && pwd)" \
  -DVELTRACE_HOST_SDK_DIR="$(cd "$sdk_dir" && pwd)" >/dev/null
cmake --build --preset windows-msvc-abi
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
mkdir -p "$out"
cp "$build"/package/veltrace-*.zip "$out/"
echo "package written: $(ls "$out"/veltrace-*.zip)"
