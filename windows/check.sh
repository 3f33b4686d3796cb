#!/usr/bin/env bash
# The Windows checks (make test-windows). Builds veltrace.dll as Visual Studio does (preset
# windows-msvc-abi: clang-cl and lld-link over MSVC's STL, Dear ImGui 1.75 compiled in, against the
# host's pluginsdk.lib, so the linker resolves every host name or fails naming it) and reads it back
# with llvm-readobj:
#   - it exports exactly the entry points of plugin/exports.map;
#   - it imports only from pluginsdk.dll, the Visual C++ runtime, the UCRT and kernel32.dll, nothing of
#     Dear ImGui's, and each runtime function from the DLL that exports it on Windows;
#   - what a DLL keeps for itself (atexit, __chkstk, its entry point) is its own, and it has an entry point;
#   - the only function-local statics with a dynamic initializer are in Dear ImGui's single-thread
#     functions, since the build has no thread-safe guards;
#   - the package holds it as plugins/veltrace.dll beside the assets.
# Then (not with --dll) the sandbox host for Windows (preset windows-sandbox) exports only names the
# host's pluginsdk.lib has, and its ctest tests run under Wine against that DLL and the Linux sandbox
# (preset default, built here when missing). Other arguments go to ctest: `-R wine_long_evening`.
# Without MSVC's headers or the host's SDK it says so in one line and passes: a user's fresh clone has
# neither; CI always has both.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows-msvc-abi
start=$SECONDS
dll_only=0
if [ "${1:-}" = --dll ]; then dll_only=1; shift; fi

fail() { echo "windows: FAIL: $*" >&2; exit 1; }

source windows/inputs.sh
if [ "${#windows_missing[@]}" -gt 0 ]; then
  echo "windows: veltrace.dll and the Wine runs are skipped ($(IFS=';'; echo "${windows_missing[*]}" | sed 's/;/, /')):" \
    "$windows_inputs_hint to run them"
  exit 0
fi
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

for tool in clang-cl-19 lld-link-19 llvm-lib-19 llvm-readobj-19 llvm-dlltool-19 llvm-undname-19; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh windows installs it)"
done
[ -f "$wine_dlls/libucrtbase.a" ] && [ -d /usr/include/wine/wine/msvcrt ] || fail "Wine's import libraries and C headers are missing (libwine-dev)"

# Compiler-specific attributes only through plugin/portability.h: clang-cl and GCC take each other's
# spellings, MSVC rejects them under /WX.
attributes=$(grep -rnE --include='*.h' --include='*.cpp' '\[\[(gnu|clang|msvc)::|__attribute__|__declspec' \
  "$root/plugin" "$root/settings" "$root/tracking" "$root/overlay" "$root/common" "$root/host" \
  | grep -v "^$root/plugin/portability.h:" || true)
[ -z "$attributes" ] || fail "compiler-specific attribute outside plugin/portability.h:
${attributes//$root\//}"

configure_windows windows-msvc-abi "$build" || fail "configure"
grep -F 'Windows-ABI build:' "$build/configure.log"
cmake --build --preset windows-msvc-abi
dll=$build/plugin/veltrace.dll
[ -f "$dll" ] || fail "no $dll"

readable() { llvm-undname-19 "$1" 2>/dev/null | sed -n '2p' | grep . || echo "$1"; }
exports_of() { llvm-readobj-19 --coff-exports "$1" | awk '/^  Name: /{print $2}' | sort -u; }
# "DLL<TAB>name" for each import.
llvm-readobj-19 --coff-imports "$dll" | awk '/^  Name: /{dll = $2} /^  Symbol: /{print dll "\t" $2}' \
  | sort -u >"$build/imports.txt"
status=0
problem() { echo "windows: $*" >&2; status=1; }

# The entry points: the names of plugin/exports.map that are not Itanium C++ names (those are the base
# class's members, which the Linux library exports and a DLL leaves to the linker's import library).
awk '/global:/{on = 1; next} /local:/{on = 0} on && $1 !~ /^_Z/ {sub(/;/, "", $1); print $1}' \
  "$root/plugin/exports.map" | sort >"$build/exports-expected.txt"
exports_of "$dll" >"$build/exports.txt"
diff -u "$build/exports-expected.txt" "$build/exports.txt" \
  || problem "the DLL must export exactly $(paste -sd' ' "$build/exports-expected.txt") (plugin/exports.map)"

allowed_dlls='^(pluginsdk|vcruntime140|vcruntime140_1|msvcp140|msvcp140_1|msvcp140_2|msvcp140_atomic_wait|msvcp140_codecvt_ids|ucrtbase|api-ms-win-crt-[a-z0-9-]+|kernel32)\.dll$'
while read -r name; do
  [[ ${name,,} =~ $allowed_dlls ]] || problem "unexpected DLL import: $name"
done < <(cut -f1 "$build/imports.txt" | sort -u)

exports_of "$wine_dlls/vcruntime140.dll" >"$build/vcruntime140-names.txt"
while IFS=$'\t' read -r from name; do
  # Dear ImGui is compiled in: a name of it imported from anywhere means the host's copy would run on
  # the plug-in's calls. Names in namespace ImGui, members of its Im* classes, its context pointer.
  if [[ $name =~ @ImGui@@|^\?[^@]*@Im[A-Z][A-Za-z0-9_]*@@|^\?GImGui@@ ]]; then
    problem "imports Dear ImGui's $(readable "$name") from $from"
  fi
  if [ "$from" != vcruntime140.dll ] && grep -qxF "$name" "$build/vcruntime140-names.txt"; then
    problem "imports $name from $from; Windows has it in vcruntime140.dll"
  fi
  case $name in
    atexit | _onexit | __chkstk | _DllMainCRTStartup)
      problem "imports $name from $from; the DLL must define it (windows/runtime/)" ;;
  esac
done <"$build/imports.txt"

# Function-local statics with a dynamic initializer have a guard (?$S<n>@<function>, or $TSS with
# thread-safe guards). Built without thread-safe guards, each must be in a function that only ever runs
# on one thread at a time: Dear ImGui's, which run on the thread that owns the GUI context.
single_thread_functions='RenderWindowOuterBorders@ImGui@@'
mapfile -t inputs < <(find "$build/plugin" -name '*.obj' -o -name 'veltrace_plugin_imgui.lib')
while read -r guard; do
  [[ $guard =~ $single_thread_functions ]] || problem "a function-local static with a dynamic initializer" \
    "in $(readable "$guard"), built without thread-safe guards; make it constant-initialised"
done < <(llvm-readobj-19 --symbols "${inputs[@]}" | awk '/^    Name: /{print $2}' \
  | grep -E '^\?\$(S[0-9]+|TSS[0-9]+)@' | sort -u)

entry=$(llvm-readobj-19 --file-headers "$dll" | awk '/AddressOfEntryPoint:/ {print $2}')
[ "$entry" != 0x0 ] || problem "the DLL has no entry point: its static constructors would never run"

# The package a player installs (make package): this DLL in plugins/, beside the assets.
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log"; fail "cpack"; }
cmake -E tar tf "$build"/package/veltrace-*.zip | grep -v '/$' | sort >"$build/package-files.txt"
{
  printf '%s\n' INSTALL.txt data/fonts/UAV-OSD-Sans-Mono.LICENSE.txt data/fonts/UAV-OSD-Sans-Mono.ttf plugins/veltrace.dll
  sed 's|^|data/Veltrace/|' "$root/assets/overlay-icons.txt"
} | sort >"$build/package-expected.txt"
diff -u "$build/package-expected.txt" "$build/package-files.txt" \
  || problem "the package must hold plugins/veltrace.dll beside the assets"

[ "$status" -eq 0 ] || fail "veltrace.dll does not pass (imports: $build/imports.txt)"
echo "windows: veltrace.dll exports $(paste -sd' ' "$build/exports.txt");" \
  "imports from $(cut -f1 "$build/imports.txt" | sort -u | paste -sd' ' -)," \
  "$(grep -c '^pluginsdk.dll' "$build/imports.txt") names from the host's pluginsdk.lib; $((SECONDS - start)) s"
[ "$dll_only" -eq 0 ] || exit 0

# The sandbox host for Windows, under Wine.
[ -x /usr/lib/wine/wine64 ] || fail "Wine is missing (wine64)"
if ! [ -f build/default/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build build/default -j2 --target veltrace-sandbox veltrace
sandbox=$root/build/windows-sandbox
configure_windows windows-sandbox "$sandbox" -DVELTRACE_WINDOWS_PLUGIN="$dll" \
  -DVELTRACE_LINUX_SANDBOX="$root/build/default/bin/veltrace-sandbox" \
  -DVELTRACE_LINUX_PLUGIN="$root/build/default/plugin/libveltrace.so" || fail "configure of windows-sandbox"
cmake --build --preset windows-sandbox

# The sandbox is never kinder than the host: it exports no name the host's library lacks.
llvm-readobj-19 --coff-imports "$sdk_dir/lib/pluginsdk.lib" | awk '/^Export name: /{print $3}' | sort -u \
  >"$sandbox/host-library-names.txt"
[ -s "$sandbox/host-library-names.txt" ] || fail "no names read from $sdk_dir/lib/pluginsdk.lib"
exports_of "$sandbox/bin/pluginsdk.dll" | grep -vxF VeltraceSandboxMain >"$sandbox/exports.txt" || true
extra=$(comm -23 "$sandbox/exports.txt" "$sandbox/host-library-names.txt")
[ -z "$extra" ] || fail "the sandbox's pluginsdk.dll exports names the host's pluginsdk.lib does not:
$(while read -r n; do echo "  $(readable "$n")  $n"; done <<<"$extra")"

ctest --test-dir "$sandbox" --output-on-failure "$@"
echo "windows: pluginsdk.dll ($(wc -l <"$sandbox/exports.txt") host names, each in pluginsdk.lib) and" \
  "veltrace-sandbox.exe under Wine pass; $((SECONDS - start)) s"
