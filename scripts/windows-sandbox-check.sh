#!/usr/bin/env bash
# Builds the sandbox host for Windows with the host's ABI (preset windows-sandbox: pluginsdk.dll and
# veltrace-sandbox.exe) and runs its ctest tests under Wine against the MSVC-ABI veltrace.dll (built by
# scripts/windows-msvc-abi-check.sh) and the Linux sandbox (preset default, built here when missing):
# every scenario's counters equal Linux's, 200 load and unload cycles, a call on an empty wrapper,
# files that are not PE x64 DLLs.
# Without MSVC's headers or the host's SDK it says so in one line and passes, as the DLL's check does.
# Arguments go to ctest: `scripts/windows-sandbox-check.sh -R wine_long_evening` runs that test alone.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$SECONDS

stl_dir=${VELTRACE_MSVC_STL_DIR:-$root/../shared/msvc-stl/inc}
sdk_dir=${VELTRACE_HOST_SDK_DIR:-$root/../shared/host-sdk}
if ! [ -f "$stl_dir/yvals_core.h" ] || ! [ -f "$sdk_dir/lib/pluginsdk.lib" ]; then
  echo "windows-sandbox: the Windows sandbox under Wine is skipped (no MSVC standard library headers or host SDK):" \
    "pass VELTRACE_MSVC_STL_DIR=<microsoft/STL inc folder> VELTRACE_HOST_SDK_DIR=<host SDK folder> to run it"
  exit 0
fi
stl_dir=$(cd "$stl_dir" && pwd)
sdk_dir=$(cd "$sdk_dir" && pwd)
[ -x /usr/lib/wine/wine64 ] || { echo "windows-sandbox: FAIL: Wine is missing (wine64)" >&2; exit 1; }

plugin=$root/build/windows-msvc-abi/plugin/veltrace.dll
[ -f "$plugin" ] || scripts/windows-msvc-abi-check.sh
if ! [ -f build/default/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build build/default -j2 --target veltrace-sandbox veltrace

build=$root/build/windows-sandbox
mkdir -p "$build"
cmake --preset windows-sandbox -DVELTRACE_MSVC_STL_DIR="$stl_dir" -DVELTRACE_HOST_SDK_DIR="$sdk_dir" \
  -DVELTRACE_WINDOWS_PLUGIN="$plugin" -DVELTRACE_LINUX_SANDBOX="$root/build/default/bin/veltrace-sandbox" \
  -DVELTRACE_LINUX_PLUGIN="$root/build/default/plugin/libveltrace.so" \
  >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; echo "windows-sandbox: FAIL: configure" >&2; exit 1; }
cmake --build --preset windows-sandbox
ctest --test-dir "$build" --output-on-failure "$@"
echo "windows-sandbox: pluginsdk.dll and veltrace-sandbox.exe under Wine pass; $((SECONDS - start)) s"
