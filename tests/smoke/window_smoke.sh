#!/bin/sh
# The windowed sandbox on a virtual X server: play the smoke script, then check its screenshot.
# Usage: window_smoke.sh SANDBOX CHECKER SCRIPT OUT_DIR
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "window smoke test: xvfb-run is missing (scripts/install-deps.sh installs xvfb and xauth)" >&2
    exit 1
fi
# SDL 2.26 leaks libdbus's error state when there is no session bus, as under Xvfb, from code without
# frame pointers, so LeakSanitizer can neither name nor suppress it; the other AddressSanitizer checks stay.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
rm -rf "$4"
mkdir -p "$4"
xvfb-run -a -f "$4/Xauthority" -s "-screen 0 1280x800x24" \
    "$1" window --script "$3" --exit-after-script --resolution 1280x720 --out "$4"
"$2" "$4/smoke.png"
