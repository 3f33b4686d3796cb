#!/usr/bin/env bash
# clang-tidy (.clang-tidy at the root) over the project's sources, each as the asan-ubsan preset
# compiles it on its own (its compile_commands.json lists files, not batches).
#   scripts/lint.sh          the plug-in's sources (the DLL players run) and the sources changed since
#                            the last release tag (v*), as `make test` runs it
#   scripts/lint.sh --all    every project source (`make lint`; long on two cores)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=clang-tidy-19
database=build/asan-ubsan
command -v "$tool" >/dev/null || { echo "lint: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
[ -f "$database/compile_commands.json" ] || cmake --preset asan-ubsan >/dev/null

# What the database compiles, relative to the root.
mapfile -t compiled < <(python3 -c '
import json, os, sys
root = os.getcwd() + "/"
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root):
        print(path[len(root):])
' "$database/compile_commands.json" | sort -u)

if [ "${1:-}" = "--all" ]; then
  files=("${compiled[@]}")
else
  wanted=$(
    git ls-files 'plugin/*.cpp' 'settings/*.cpp' 'tracking/*.cpp' 'overlay/*.cpp'
    if tag=$(git describe --tags --abbrev=0 --match 'v*' 2>/dev/null); then
      git diff --name-only "$tag" -- '*.cpp'
    fi
  )
  files=()
  for file in "${compiled[@]}"; do
    if grep -qxF -- "$file" <<<"$wanted"; then
      files+=("$file")
    fi
  done
fi
[ "${#files[@]}" -gt 0 ] || { echo "lint: nothing to check"; exit 0; }

start=$SECONDS
# GCC's warning options that clang does not know are the compile's, not findings.
printf '%s\n' "${files[@]}" | xargs -P 2 -n 4 "$tool" -p "$database" --quiet --extra-arg=-Wno-unknown-warning-option \
  >build/lint.txt 2>&1 || {
  grep -E 'error:|warning:' build/lint.txt >&2 || cat build/lint.txt >&2
  echo "lint: clang-tidy has findings (above); build/lint.txt has them in full" >&2
  exit 1
}
echo "lint: ${#files[@]} files clean in $((SECONDS - start)) s"
