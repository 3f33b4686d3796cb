#!/usr/bin/env bash
# Builds veltrace.dll with the host's ABI (preset windows-msvc-abi: clang over MSVC's standard library,
# Dear ImGui 1.75 from the host's SDK compiled in, linked by lld-link against the host's pluginsdk.lib)
# and reads the DLL back:
#   - it exports exactly getPlugin, deleteMe and exports;
#   - it imports only from pluginsdk.dll, the Visual C++ runtime, the Universal CRT and kernel32.dll;
#   - every name it imports from pluginsdk.dll is in plugin/windows/host-sdk-names.txt;
#   - it imports nothing of Dear ImGui's (every ImGui function is compiled in, none from the host);
#   - each runtime function comes from the DLL that exports it on Windows: nothing vcruntime140.dll
#     exports is taken from ucrtbase.dll, and what the DLL must keep for itself (atexit, its static
#     destructors' table; __chkstk, which only Wine's kernel32.dll exports) is not imported at all;
#   - the install package holds it as plugins/veltrace.dll, beside data/ and INSTALL.txt;
#   - the only function-local statics with a dynamic initializer are those listed below, since the
#     build has no thread-safe guards for them (docs/real-host.md says why that is safe).
# An unresolved host name fails the link itself, naming the declaration.
# Without MSVC's headers or the host's SDK it says so in one line and passes: a user's fresh clone has
# neither; CI always has both.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows-msvc-abi
start=$SECONDS

fail() { echo "windows-msvc-abi: FAIL: $*" >&2; exit 1; }

stl_dir=${VELTRACE_MSVC_STL_DIR:-$root/../shared/msvc-stl/inc}
sdk_dir=${VELTRACE_HOST_SDK_DIR:-$root/../shared/host-sdk}
missing=()
[ -f "$stl_dir/yvals_core.h" ] || missing+=("no MSVC standard library headers at $stl_dir")
[ -f "$sdk_dir/lib/pluginsdk.lib" ] && [ -f "$sdk_dir/imgui/imgui.cpp" ] || missing+=("no host SDK at $sdk_dir")
if [ "${#missing[@]}" -gt 0 ]; then
  echo "windows-msvc-abi: the Windows-ABI build of veltrace.dll is skipped ($(IFS=';'; echo "${missing[*]}" | sed 's/;/, /')):" \
    "pass VELTRACE_MSVC_STL_DIR=<microsoft/STL inc folder> VELTRACE_HOST_SDK_DIR=<folder with lib/pluginsdk.lib and imgui/> to run it"
  exit 0
fi
stl_dir=$(cd "$stl_dir" && pwd)
sdk_dir=$(cd "$sdk_dir" && pwd)

for tool in clang++-19 lld-link-19 llvm-readobj-19 llvm-dlltool-19 llvm-nm-19 llvm-undname-19; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh windows installs it)"
done
[ -f /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/ucrtbase.dll ] || fail "Wine's DLLs are missing (wine64)"
[ -d /usr/include/wine/wine/msvcrt ] || fail "Wine's C headers are missing (libwine-dev)"

mkdir -p "$build"
cmake --preset windows-msvc-abi -DVELTRACE_MSVC_STL_DIR="$stl_dir" -DVELTRACE_HOST_SDK_DIR="$sdk_dir" \
  >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; fail "configure"; }
cmake --build --preset windows-msvc-abi
dll=$build/plugin/veltrace.dll
[ -f "$dll" ] || fail "no $dll"

llvm-readobj-19 --coff-exports "$dll" | awk '/^  Name: /{print $2}' | sort >"$build/exports.txt"
# "DLL<TAB>name" for each import.
llvm-readobj-19 --coff-imports "$dll" | awk '/^  Name: /{dll = $2} /^  Symbol: /{print dll "\t" $2}' \
  | sort -u >"$build/imports.txt"
readable() { llvm-undname-19 "$1" 2>/dev/null | sed -n '2p' | grep . || echo "$1"; }

status=0
printf '%s\n' deleteMe exports getPlugin >"$build/exports-expected.txt"
if ! diff -u "$build/exports-expected.txt" "$build/exports.txt"; then
  echo "windows-msvc-abi: the DLL must export exactly getPlugin, deleteMe and exports" >&2
  status=1
fi

allowed_dlls='^(pluginsdk|vcruntime140|vcruntime140_1|msvcp140|msvcp140_1|msvcp140_2|msvcp140_atomic_wait|msvcp140_codecvt_ids|ucrtbase|api-ms-win-crt-[a-z0-9-]+|kernel32)\.dll$'
while read -r name; do
  [[ ${name,,} =~ $allowed_dlls ]] || { echo "windows-msvc-abi: unexpected DLL import: $name" >&2; status=1; }
done < <(cut -f1 "$build/imports.txt" | sort -u)

# Host names: each one the host's import library is known to export.
grep -vE '^\s*(#|$)' "$root/plugin/windows/host-sdk-names.txt" | sort -u >"$build/host-sdk-names.txt"
awk -F'\t' '$1 == "pluginsdk.dll" {print $2}' "$build/imports.txt" >"$build/host-imports.txt"
while read -r name; do
  echo "windows-msvc-abi: imports from pluginsdk.dll a name not in plugin/windows/host-sdk-names.txt:" \
    "$(readable "$name")  $name" >&2
  status=1
done < <(comm -23 "$build/host-imports.txt" "$build/host-sdk-names.txt")

# Dear ImGui is compiled in: a name of it imported from anywhere means the host's copy would run on
# the plug-in's calls (or a function is missing from the compiled sources).
while IFS=$'\t' read -r from name; do
  # Names in namespace ImGui, members of its Im* classes (ImDrawList, ImFont...), its context pointer.
  if [[ $name =~ @ImGui@@|^\?[^@]*@Im[A-Z][A-Za-z0-9_]*@@|^\?GImGui@@ ]]; then
    echo "windows-msvc-abi: imports Dear ImGui's $(readable "$name") from $from" >&2
    status=1
  fi
done <"$build/imports.txt"

# The runtime's names from the DLL that exports them on Windows.
vcruntime_names=$build/msvc-abi/lib/vcruntime140.def
while IFS=$'\t' read -r from name; do
  if [ "$from" != vcruntime140.dll ] && grep -qxF "  $name" "$vcruntime_names"; then
    echo "windows-msvc-abi: imports $name from $from; Windows has it in vcruntime140.dll" >&2
    status=1
  fi
  case $name in
    atexit | _onexit | __chkstk | _DllMainCRTStartup)
      echo "windows-msvc-abi: imports $name from $from; the DLL must define it (msvc-abi/runtime/)" >&2
      status=1 ;;
  esac
done <"$build/imports.txt"
for name in __CxxFrameHandler3 _CxxThrowException __std_exception_copy memcpy; do
  from=$(awk -F'\t' -v n="$name" '$2 == n {print $1}' "$build/imports.txt")
  [ -z "$from" ] || [ "$from" = vcruntime140.dll ] || { echo "windows-msvc-abi: $name from $from" >&2; status=1; }
done

# Function-local statics with a dynamic initializer have a guard (?$S<n>@<function>, or $TSS with
# thread-safe guards). Built without thread-safe guards, each must be in a function that only ever runs
# on one thread at a time: Dear ImGui's, which run on the thread that owns the GUI context.
single_thread_functions='RenderWindowOuterBorders@ImGui@@'
mapfile -t inputs < <(find "$build/plugin" -name '*.obj' -o -name 'veltrace_plugin_imgui.lib')
while read -r guard; do
  if ! [[ $guard =~ $single_thread_functions ]]; then
    echo "windows-msvc-abi: a function-local static with a dynamic initializer in $(readable "$guard")," \
      "built without thread-safe guards; make it constant-initialised" >&2
    status=1
  fi
done < <(llvm-nm-19 "${inputs[@]}" 2>/dev/null | awk '{print $NF}' | grep -E '^\?\$(S[0-9]+|TSS[0-9]+)@' | sort -u)

entry=$(llvm-readobj-19 --file-headers "$dll" | awk '/AddressOfEntryPoint:/ {print $2}')
[ "$entry" != 0x0 ] || { echo "windows-msvc-abi: the DLL has no entry point: its static constructors would never run" >&2; status=1; }

# The package a player installs (make package): this DLL in plugins/, beside the assets.
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log"; fail "cpack"; }
cmake -E tar tf "$build"/package/veltrace-*.zip | grep -v '/$' | sort >"$build/package-files.txt"
{
  cat <<'LIST'
INSTALL.txt
data/fonts/UAV-OSD-Sans-Mono.LICENSE.txt
data/fonts/UAV-OSD-Sans-Mono.ttf
plugins/veltrace.dll
LIST
  sed 's|^|data/Veltrace/|' "$root/assets/overlay-icons.txt"
} | sort >"$build/package-expected.txt"
if ! diff -u "$build/package-expected.txt" "$build/package-files.txt"; then
  echo "windows-msvc-abi: the package must hold plugins/veltrace.dll beside the assets" >&2
  status=1
fi

[ "$status" -eq 0 ] || fail "veltrace.dll does not pass (imports: $build/imports.txt)"
echo "windows-msvc-abi: veltrace.dll exports $(paste -sd' ' "$build/exports.txt");" \
  "imports from $(cut -f1 "$build/imports.txt" | sort -u | paste -sd' ' -);" \
  "$(wc -l <"$build/host-imports.txt") host names, each in plugin/windows/host-sdk-names.txt; $((SECONDS - start)) s"
