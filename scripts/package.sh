#!/usr/bin/env bash
# make package: builds veltrace.dll with the host's ABI (preset windows-msvc-abi, the DLL alone) and packs
# it with the assets into OUT/veltrace-<version>.zip. Needs MSVC's STL headers and the host's SDK, as
# windows/check.sh does; without them there is no plug-in to pack, so it stops and says why.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-out}
build=$root/build/windows-msvc-abi

source windows/inputs.sh
if [ "${#windows_missing[@]}" -gt 0 ]; then
  echo "package: no veltrace.dll to pack without MSVC's standard library headers and the host's SDK:" \
    "$windows_inputs_hint" >&2
  exit 1
fi

configure_windows windows-msvc-abi "$build"
cmake --build --preset windows-msvc-abi
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
mkdir -p "$out"
cp "$build"/package/veltrace-*.zip "$out/"
echo "package written: $(ls "$out"/veltrace-*.zip)"
