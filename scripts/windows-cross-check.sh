#!/usr/bin/env bash
# Cross-builds veltrace.dll for Windows x64 with MinGW-w64 (the plug-in alone, the project's warnings
# as errors) and reads the DLL back: it must export exactly its three entry points, import only from
# system DLLs and the host, and import from the host exactly plugin/windows/host-imports.txt.
#
# What the DLL needs from outside comes from import libraries made here from the compiled objects:
# names of the host classes and namespaces declared in host/ go to "pluginsdk.dll", Dear ImGui's names
# to "imgui_standin.dll" (the real build compiles ImGui's sources in; Debian has only its headers),
# and everything else must be met by the toolchain's own static runtime and system import libraries.
# This proves the sources compile and link for Windows; it does not prove anything an MSVC build
# against the real SDK would find (docs/real-host.md).
#
# Then the exact names: clang, targeting x86_64-pc-windows-msvc over a stand-in of MSVC's standard
# library (plugin/windows/msvc-std/), decorates every function host/ declares and does not define as
# MSVC does, and each must be one of the names the host's import library exports
# (plugin/windows/host-sdk-names.txt). The same declarations decorated for MinGW-w64 tie them to the
# DLL's imports: every name the DLL imports from the host must demangle to one of them
# (scripts/host_names_check.py).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows-cross
sdk=$build/sdk
prefix=x86_64-w64-mingw32
expected_host=$root/plugin/windows/host-imports.txt
start=$SECONDS

fail() { echo "windows-cross: FAIL: $*" >&2; exit 1; }

for tool in $prefix-g++-posix $prefix-nm $prefix-c++filt $prefix-dlltool $prefix-objdump clang++ python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# Compiler-specific attributes only through plugin/portability.h: GCC would accept its own spelling
# of them, MSVC rejects it under /WX.
attributes=$(grep -rnE --include='*.h' --include='*.cpp' '\[\[(gnu|clang|msvc)::|__attribute__|__declspec' \
  "$root/plugin" "$root/settings" "$root/tracking" "$root/overlay" "$root/common" "$root/host" \
  | grep -v "^$root/plugin/portability.h:" || true)
[ -z "$attributes" ] || fail "compiler-specific attribute outside plugin/portability.h:
${attributes//$root\//}"

# {fmt} is header-only; its folder alone goes on the include path, never the Linux /usr/include.
mkdir -p "$build/third-party" "$sdk/lib"
ln -sfn /usr/include/fmt "$build/third-party/fmt"

cmake --preset windows-cross >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; fail "configure"; }
cmake --build --preset windows-cross --target veltrace_objects

mapfile -t objects <"$build/plugin/veltrace_objects.txt"
[ "${#objects[@]}" -gt 0 ] || fail "no objects built"

# Names the objects use but do not define, mangled and demangled side by side.
$prefix-nm -u "${objects[@]}" | awk 'NF == 2 {print $2}' | sort -u >"$sdk/undefined.txt"
$prefix-nm -g --defined-only "${objects[@]}" | awk 'NF == 3 {print $3}' | sort -u >"$sdk/defined.txt"
comm -23 "$sdk/undefined.txt" "$sdk/defined.txt" >"$sdk/external.txt"
$prefix-c++filt <"$sdk/external.txt" >"$sdk/external-demangled.txt"

# The host's scopes: every class, struct and namespace that host/ declares.
host_scopes=$(grep -rhoE '^\s*(class|struct)\s+[A-Za-z_][A-Za-z0-9_]*|^\s*namespace\s+[A-Za-z_][A-Za-z0-9_:]*' \
  "$root/host" --include='*.h' | awk '{print $2}' | sort -u | paste -sd'|' -)
[ -n "$host_scopes" ] || fail "no declarations found in host/"

# One .def per stand-in DLL; names without a parameter list are data.
paste "$sdk/external.txt" "$sdk/external-demangled.txt" | awk -F'\t' -v host="^(void )?(${host_scopes})::" \
  -v hostdef="$sdk/pluginsdk.def" -v imguidef="$sdk/imgui_standin.def" '
  BEGIN { print "LIBRARY pluginsdk.dll\nEXPORTS" > hostdef; print "LIBRARY imgui_standin.dll\nEXPORTS" > imguidef }
  {
    data = index($2, "(") ? "" : " DATA"
    if ($2 ~ host) print "  " $1 data > hostdef
    else if ($2 ~ /^(ImGui::|Im[A-Z][A-Za-z0-9_]*(::|\()|GImGui$)/) print "  " $1 data > imguidef
  }'
$prefix-dlltool -d "$sdk/pluginsdk.def" -D pluginsdk.dll -l "$sdk/lib/libpluginsdk.dll.a"
$prefix-dlltool -d "$sdk/imgui_standin.def" -D imgui_standin.dll -l "$sdk/lib/libimgui_standin.dll.a"

cmake --build --preset windows-cross --target veltrace
dll=$build/plugin/veltrace.dll
[ -f "$dll" ] || fail "no $dll"
$prefix-objdump -p "$dll" >"$build/veltrace.dll.txt"

# Exports: the name table of the export directory.
awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && /^[[:space:]]*\[/ {print $NF; next} on {on = 0}' \
  "$build/veltrace.dll.txt" | sort >"$build/exports.txt"
printf '%s\n' deleteMe exports getPlugin >"$build/exports-expected.txt"

# Imports: "DLL<TAB>symbol" for each imported name.
awk '/^[[:space:]]*DLL Name:/ {dll = $3; next}
     dll != "" && /^[[:space:]]*$/ {dll = ""; next}
     dll != "" && /^[[:space:]]*[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[^[:space:]]+/ {print dll "\t" $3}' \
  "$build/veltrace.dll.txt" | sort -u >"$build/imports.txt"

status=0
if ! diff -u "$build/exports-expected.txt" "$build/exports.txt"; then
  echo "windows-cross: the DLL must export exactly getPlugin, deleteMe and exports" >&2
  status=1
fi

# Only the system's DLLs, the host's and the ImGui stand-in; the C++ runtime is linked in statically.
system_dlls='^(KERNEL32\.dll|msvcrt\.dll|ucrtbase\.dll|api-ms-win-crt-[a-z0-9-]+\.dll)$'
while read -r name; do
  if ! [[ $name =~ $system_dlls || $name == pluginsdk.dll || $name == imgui_standin.dll ]]; then
    echo "windows-cross: unexpected DLL import: $name" >&2
    status=1
  fi
done < <(cut -f1 "$build/imports.txt" | sort -u)

awk -F'\t' '$1 == "pluginsdk.dll" {print $2}' "$build/imports.txt" | sort >"$build/host-imports.txt"
{ grep -vE '^\s*(#|$)' "$expected_host" || true; } | sort >"$build/host-imports-expected.txt"
if ! diff -u "$build/host-imports-expected.txt" "$build/host-imports.txt" >"$build/host-imports.diff"; then
  echo "windows-cross: host imports differ from plugin/windows/host-imports.txt (- listed, + imported):" >&2
  grep -E '^[-+][^-+]' "$build/host-imports.diff" | while read -r line; do
    echo "  ${line:0:1} $(echo "${line:1}" | $prefix-c++filt)    ${line:1}" >&2
  done
  status=1
fi

# Whatever the ImGui stand-in carries must be one of the Dear ImGui functions the plug-in may call
# (plugin/windows/imgui-calls.txt), all of which the host's Dear ImGui 1.75 has.
allowed_imgui=$(grep -vE '^\s*(#|$)' "$root/plugin/windows/imgui-calls.txt")
while read -r name; do
  readable=$(echo "$name" | $prefix-c++filt)
  if ! grep -qxF -- "${readable%%(*}" <<<"$allowed_imgui"; then
    echo "windows-cross: the DLL calls a Dear ImGui function outside plugin/windows/imgui-calls.txt: $readable" >&2
    status=1
  fi
done < <(awk -F'\t' '$1 == "imgui_standin.dll" {print $2}' "$build/imports.txt")

# Exact names: one translation unit with every header and source of host/, read by clang over the
# stand-in as MSVC and as MinGW-w64.
names=$build/names
mkdir -p "$names"
find host -name '*.h' -o -name '*.cpp' | LC_ALL=C sort | sed 's/.*/#include "&"/' >"$names/host-declarations.cpp"
msvc_clang=(clang++ --target=x86_64-pc-windows-msvc -fms-compatibility-version=19.30 -std=c++20
  -nostdinc++ -nostdlibinc -isystem "$root/plugin/windows/msvc-std" -isystem /usr/include/imgui -I "$root")
mingw_clang=(clang++ --target=x86_64-w64-mingw32 -std=c++20
  -nostdinc++ -nostdlibinc -isystem "$root/plugin/windows/msvc-std" -isystem /usr/include/imgui -I "$root")
"${msvc_clang[@]}" -fsyntax-only -Xclang -ast-dump=json "$names/host-declarations.cpp" >"$names/msvc.json" \
  || fail "clang (x86_64-pc-windows-msvc) cannot read host/ over plugin/windows/msvc-std/ (errors above)"
"${mingw_clang[@]}" -fsyntax-only -Xclang -ast-dump=json "$names/host-declarations.cpp" >"$names/mingw.json" \
  || fail "clang (x86_64-w64-mingw32) cannot read host/ over plugin/windows/msvc-std/ (errors above)"
if ! python3 "$root/scripts/host_names_check.py" "$root" "$names/msvc.json" "$names/mingw.json" \
    "$root/plugin/windows/host-sdk-names.txt" "$build/host-imports.txt" "$names/host-declarations.cpp" "$names" \
    $prefix-c++filt -- "${msvc_clang[@]}" >"$names/result.txt"; then
  status=1
fi
msvc_names=$(cat "$names/result.txt")

[ "$status" -eq 0 ] || fail "veltrace.dll does not pass (objdump output: $build/veltrace.dll.txt)"
echo "$msvc_names"
echo "windows-cross: veltrace.dll exports $(paste -sd' ' "$build/exports.txt");" \
  "imports from $(cut -f1 "$build/imports.txt" | sort -u | paste -sd' ' -);" \
  "$(wc -l <"$build/host-imports.txt") host operations as listed; $((SECONDS - start)) s"
