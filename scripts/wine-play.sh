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

source windows/inputs.sh
if [ "${#windows_missing[@]}" -gt 0 ]; then
  echo "wine-play: the Windows sandbox needs MSVC's standard library headers and the host's SDK:" \
    "$windows_inputs_hint" >&2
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
configure_windows windows-sandbox "$build" || { echo "wine-play: configure failed" >&2; exit 1; }
cmake --build --preset windows-sandbox --target veltrace-sandbox >/dev/null

# Wine's first start in a new prefix takes some seconds and prints a line of its own (see docs/real-host.md).
WINEPREFIX=$build/wineprefix WINEDEBUG=-all /usr/lib/wine/wine64 "$build/bin/veltrace-sandbox.exe" play "$script" \
  --plugin "$player/plugins/veltrace.dll" --data "$player/data" --out "$out/wine"
