#!/usr/bin/env bash
# make wine-play: plays a script under Wine the way a player has the plug-in: the package's
# plugins/veltrace.dll and data/ as the zip unpacks them (OUT/veltrace-<version>.zip, made again by
# scripts/package.sh, a few seconds when nothing changed), with the Windows sandbox (preset
# windows-sandbox) built alone: no tests, no Linux build.
#   wine-play.sh SCRIPT OUT      pictures and summaries go to OUT/wine, the unpacked zip to OUT/wine-player
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
script=${1:?usage: wine-play.sh SCRIPT OUT}
out=${2:-out}
mkdir -p "$out" && out=$(cd "$out" && pwd)

stl_dir=${VELTRACE_MSVC_STL_DIR:-$root/../shared/msvc-stl/inc}
sdk_dir=${VELTRACE_HOST_SDK_DIR:-$root/../shared/host-sdk}
if ! [ -f "$stl_dir/yvals_core.h" ] || ! [ -f "$sdk_dir/lib/pluginsdk.lib" ]; then
  echo "wine-play: the Windows sandbox needs MSVC's standard library headers and the host's SDK:" \
    "pass VELTRACE_MSVC_STL_DIR=<microsoft/STL inc folder> VELTRACE_HOST_SDK_DIR=<host SDK folder>" >&2
  exit 1
fi
[ -x /usr/lib/wine/wine64 ] || { echo "wine-play: Wine is missing (scripts/install-deps.sh windows installs wine64)" >&2; exit 1; }

scripts/package.sh "$out" >/dev/null
zip=$(ls -t "$out"/veltrace-*.zip | head -1)
player=$out/wine-player
rm -rf "$player"
mkdir -p "$player"
(cd "$player" && cmake -E tar xf "$zip")

build=$root/build/windows-sandbox
# A tree configured with another toolchain file is configured afresh.
grep -qsF "$root/windows/toolchain.cmake" "$build"/CMakeFiles/*/CMakeSystem.cmake || rm -rf "$build"/CMakeCache.txt "$build"/CMakeFiles
mkdir -p "$build"
cmake --preset windows-sandbox -DVELTRACE_MSVC_STL_DIR="$(cd "$stl_dir" && pwd)" \
  -DVELTRACE_HOST_SDK_DIR="$(cd "$sdk_dir" && pwd)" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; echo "wine-play: configure failed" >&2; exit 1; }
cmake --build --preset windows-sandbox --target veltrace-sandbox >/dev/null

# Wine's first start in a new prefix takes some seconds and prints a line of its own (see docs/real-host.md).
WINEPREFIX=$build/wineprefix WINEDEBUG=-all /usr/lib/wine/wine64 "$build/bin/veltrace-sandbox.exe" play "$script" \
  --plugin "$player/plugins/veltrace.dll" --data "$player/data" --out "$out/wine"
