#!/usr/bin/env bash
# A long evening in one load of the plug-in: MATCHES matches (tests/evening/long_evening.py), each with
# its rating report, frames while its pop-ups show and one after they are gone. The run must end within
# SECONDS with the tallies counted apart from both programs.
#   long_evening.sh linux SANDBOX PLUGIN MATCHES SECONDS
#   long_evening.sh wine EXE PLUGIN_DLL LINUX_SANDBOX MATCHES SECONDS   (WINEPREFIX set)
#       the Windows sandbox under Wine with the MSVC-ABI DLL, then the Linux sandbox with its own
#       plug-in: both end with the expected tallies, so with the same ones
# A run that stops making progress is stopped at SECONDS, naming what ran and the last event it printed.
# VELTRACE_EVENING_MATCHES and VELTRACE_EVENING_SECONDS, when set, take the place of MATCHES and SECONDS
# (make soak plays a longer evening through the same ctest tests; ctest's own limit stays above 840 s).
set -euo pipefail
mode=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "long evening ($mode): FAIL: $*" >&2; exit 1; }

# play NAME LOG SECONDS COMMAND...: runs a play, bounded; fails naming it when it hangs or fails.
play() {
    local name=$1 log=$2 seconds=$3
    shift 3
    local status=0 start=$SECONDS
    timeout -k 10 "$seconds" "$@" >"$log" 2>&1 || status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        local last
        last=$(grep '^> ' "$log" | tail -n 1 || true)
        fail "$name stopped making progress: still playing after $seconds s, stopped;" \
            "the last event it printed: ${last:-none} (of $(grep -c '' "$work/evening.vts") script lines)"
    fi
    [ "$status" = 0 ] || fail "$name ended with status $status: $(tail -n 5 "$log")"
    echo "long evening ($mode): $name played $matches matches in $((SECONDS - start)) s"
}

# check NAME LOG: the tallies the run ended with are the expected ones.
check() {
    grep -E '^(sandbox simulated|plug-in shows)' "$2" >"$work/$1.tallies" || true
    diff -u "$work/expected" "$work/$1.tallies" >&2 || fail "$1 ended with other tallies than the evening's (above)"
}

case $mode in
linux)
    sandbox=$2 plugin=$3 matches=${VELTRACE_EVENING_MATCHES:-$4} seconds=${VELTRACE_EVENING_SECONDS:-$5}
    python3 "$here/long_evening.py" "$matches" "$work/evening.vts" "$work/expected"
    play "veltrace-sandbox with $(basename "$plugin")" "$work/linux.log" "$seconds" \
        "$sandbox" play "$work/evening.vts" --plugin "$plugin" --out "$work/out"
    check linux "$work/linux.log"
    ;;
wine)
    exe=$2 plugin=$3 linux=$4 matches=${VELTRACE_EVENING_MATCHES:-$5} seconds=${VELTRACE_EVENING_SECONDS:-$6}
    : "${WINEPREFIX:?set WINEPREFIX to a folder inside the build}"
    export WINEPREFIX WINEDEBUG=-all
    python3 "$here/long_evening.py" "$matches" "$work/evening.vts" "$work/expected"
    play "veltrace-sandbox.exe under Wine with $plugin" "$work/windows.log" "$seconds" \
        /usr/lib/wine/wine64 "$exe" play "$work/evening.vts" --plugin "$plugin" --out "$work/out-windows"
    check windows "$work/windows.log"
    play "the Linux sandbox" "$work/linux.log" "$seconds" "$linux" play "$work/evening.vts" --out "$work/out-linux"
    check linux "$work/linux.log"
    ;;
*) fail "unknown mode (linux or wine)" ;;
esac
cat "$work/expected"
