#!/usr/bin/env bash
# The Windows sandbox (veltrace-sandbox.exe, pluginsdk.dll) under Wine with the MSVC-ABI veltrace.dll.
#   wine_runs.sh scenarios EXE PLUGIN LINUX_SANDBOX   every script in scenarios/: the output, byte for byte
#                                                     (line ends included), and the exit status equal the
#                                                     Linux run's, but for the plug-in's file and the
#                                                     picture notes, which say the same picture in their own way
#   wine_runs.sh cycles EXE PLUGIN                    200 unloads and loads in one process: every load said,
#                                                     every module gone after FreeLibrary (GetModuleHandleW), no crash
#                                                     record, the configuration saved by replacing its file
#   wine_runs.sh empty-wrapper EXE PLUGIN             a plug-in's call on an empty wrapper ends the run with 6
#   wine_runs.sh refused EXE PLUGIN ELF               files that are not whole PE x64 DLLs are refused with 3 and the reason
# WINEPREFIX must name a folder of the build; Wine makes it at the first run.
set -euo pipefail
mode=$1 exe=$2 plugin=$3
root=$(cd "$(dirname "$0")/.." && pwd)
: "${WINEPREFIX:?set WINEPREFIX to a folder inside the build}"
export WINEPREFIX WINEDEBUG=-all
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "wine_runs $mode: FAIL: $*" >&2; exit 1; }

# Runs the Windows program from the repository's top (Wine maps it to a drive); sets $status. The output
# is kept as written: a "\r" the Linux run lacks is a difference.
run_windows() {
    local log=$1
    shift
    status=0
    (cd "$root" && "$wine" "$exe" "$@") >"$log" 2>&1 || status=$?
}
# What may differ between the two runs, and only that: the plug-in's file in the lines that name it, and
# a picture note ("screenshot: wrote F" on Linux, "screenshot: F not drawn (...)" on Windows) cut to
# the event and the file.
same_form() {
    sed -e "s|$2|PLUGIN|g" \
        -e 's/^\(\[sandbox\] \(screenshot\|timeline\|animation\): \)wrote /\1/' \
        -e 's/^\(\[sandbox\] \(screenshot\|timeline\|animation\): .*\) not drawn (the Windows build draws no pictures)$/\1/' \
        "$1"
}

# Wine's first start in a new prefix makes it and says so on standard error (docs/real-host.md); that
# is Wine's, not the program's, so the prefix is made before any output is compared.
(cd "$root" && "$wine" "$exe" play --help) >/dev/null 2>&1 || true

case $mode in
scenarios)
    linux=$4
    linux_plugin=$(dirname "$(dirname "$linux")")/plugin/libveltrace.so
    checked=0
    for script in "$root"/scenarios/*.vts; do
        name=$(basename "$script" .vts)
        # One output folder for both runs, so the lines that name it are the same.
        rm -rf "$work/out"
        linux_status=0
        (cd "$root" && "$linux" play "scenarios/$name.vts" --out "$work/out") >"$work/$name.linux" 2>&1 ||
            linux_status=$?
        rm -rf "$work/out"
        run_windows "$work/$name.windows" play "scenarios/$name.vts" --plugin "$plugin" --out "$work/out"
        [ "$status" = "$linux_status" ] ||
            fail "$name: exit status $status under Wine, $linux_status on Linux; $(tail -5 "$work/$name.windows")"
        grep -q '^plug-in shows' "$work/$name.linux" || fail "$name: the Linux run printed no counters"
        ! grep -q $'\r' "$work/$name.windows" || fail "$name: the Windows run ends lines with \\r\\n"
        same_form "$work/$name.linux" "$linux_plugin" >"$work/$name.linux.shown"
        same_form "$work/$name.windows" "$plugin" >"$work/$name.windows.shown"
        cmp -s "$work/$name.linux.shown" "$work/$name.windows.shown" || {
            diff -u "$work/$name.linux.shown" "$work/$name.windows.shown" >&2
            fail "$name: the output under Wine differs from Linux's"
        }
        checked=$((checked + 1))
    done
    echo "wine_runs scenarios: $checked scripts, output byte for byte as Linux's but for the plug-in's file and" \
        "the picture notes"
    ;;
cycles)
    {
        echo "console enableMMRStatDisplay 1"
        echo "rating self 1000 in 11"
        echo "join online 11"
        for _ in $(seq 200); do printf 'plugin unload\nplugin load\n'; done
        printf 'ticker self Win\nrating self 1012\nreport\nwait 6\ncounters\n'
    } >"$work/cycles.vts"
    run_windows "$work/cycles.log" play "$work/cycles.vts" --plugin "$plugin" --out "$work/out" --data "$work/data"
    [ "$status" = 0 ] || fail "exit status $status; $(tail -5 "$work/cycles.log")"
    loads=$(grep -c '^\[sandbox\] Loaded plug-in ' "$work/cycles.log" || true)
    [ "$loads" = 201 ] || fail "$loads loads said, not 201"
    ! grep -F 'still loaded after its unload' "$work/cycles.log" >&2 || fail "a module stayed loaded"
    ! grep -F 'would have closed' "$work/cycles.log" >&2 || fail "a crash record"
    grep -qF 'plug-in shows (Stats/Veltrace): "1w" "1" "0" "1012"' "$work/cycles.log" ||
        fail "the last load does not count: $(grep 'plug-in shows' "$work/cycles.log")"
    # Every unload saved the console variables by replacing the file (MoveFileExW); none left a temporary.
    # The host keeps cfg/ beside its data folder.
    grep -qE '^enableMMRStatDisplay "?1"?$' "$work/cfg/config.cfg" ||
        fail "the saved configuration lacks the overlay's setting: $(cat "$work/cfg/config.cfg" 2>&1)"
    ! ls "$work/cfg" | grep -F '.tmp-' >&2 || fail "a temporary file was left beside the configuration"
    echo "wine_runs cycles: 200 unloads and 201 loads, each module gone after FreeLibrary, no crash record," \
        "the configuration replaced in place"
    ;;
empty-wrapper)
    printf 'join online 11\nticker mate Win\nticker none Win\nticker self Win\n' >"$work/empty.vts"
    run_windows "$work/empty.log" play "$work/empty.vts" --plugin "$plugin" --out "$work/out"
    [ "$status" = 6 ] || fail "exit status $status, not 6; $(tail -5 "$work/empty.log")"
    grep -qF 'GetTeamNum on an empty PriWrapper: the real host would crash here' "$work/empty.log" ||
        fail "the crash is not named: $(tail -5 "$work/empty.log")"
    grep -qF 'empty.vts:3: the game would have closed here' "$work/empty.log" || fail "not stopped at line 3"
    echo "wine_runs empty-wrapper: exit 6 at the line, the operation named"
    ;;
refused)
    elf=$4
    head -c 3000 "$plugin" >"$work/cut-short.dll"
    printf 'plugin unload\n' >"$work/refused.vts"
    # file|reason
    cases=("$elf|it is not a Windows DLL (no MZ header)"
        "$work/cut-short.dll|its section 0 reaches past the end of the file"
        "$exe|it is a program, not a DLL")
    for case in "${cases[@]}"; do
        file=${case%%|*} reason=${case#*|}
        run_windows "$work/refused.log" play "$work/refused.vts" --plugin "$file" --out "$work/out"
        [ "$status" = 3 ] || fail "$file: exit status $status, not 3"
        grep -qF "Cannot load plug-in $file: $reason" "$work/refused.log" ||
            fail "$file: not refused with \"$reason\": $(grep -i 'load' "$work/refused.log")"
    done
    echo "wine_runs refused: ${#cases[@]} files that are not whole PE x64 DLLs refused with their reasons"
    ;;
*) fail "unknown mode" ;;
esac
