#!/usr/bin/env bash
# clang-tidy (.clang-tidy at the root, narrowed in sandbox/, tests/ and fuzz/) over the project's sources,
# each as the "lint" preset compiles it on its own: that preset is only configured, never built, and lists
# every file (benchmarks and fuzzers too) with clang 19's flags.
#   scripts/lint.sh          the plug-in's sources (the DLL players run) and the sources changed since
#                            the last release tag (v*), as `make test` runs it
#   scripts/lint.sh --all    every project source (`make lint`; long on two cores)
# Either way it first checks that the configuration still flags a call inside VELTRACE_ASSERT.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=clang-tidy-19
database=build/lint
for program in "$tool" run-clang-tidy-19; do
  command -v "$program" >/dev/null || { echo "lint: $program is missing (scripts/install-deps.sh windows installs it)" >&2; exit 1; }
done
mkdir -p build
# Configuring again is quick, and keeps the list in step with files added since.
cmake --preset lint >build/lint-configure.txt 2>&1 || { cat build/lint-configure.txt >&2; exit 1; }

# The configuration must still refuse work inside an invariant check: a fixture that hands a buffer
# back inside VELTRACE_ASSERT, as the DLL once did and so never handed it back.
fixture=tests/lint/work_inside_an_invariant.cpp
fixture_findings=$("$tool" --quiet "$fixture" -- -std=c++20 -I. 2>&1 || true)
if ! grep -qF '[bugprone-assert-side-effect' <<<"$fixture_findings"; then
  echo "lint: .clang-tidy no longer flags a call inside VELTRACE_ASSERT ($fixture)" >&2
  exit 1
fi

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
# run-clang-tidy takes each argument as a pattern over the database's absolute paths.
patterns=()
for file in "${files[@]}"; do
  patterns+=("^$(sed 's/[].[^$*+?(){}|\\]/\\&/g' <<<"$PWD/$file")\$")
done
run-clang-tidy-19 -clang-tidy-binary "$tool" -p "$database" -j 2 -quiet "${patterns[@]}" \
  >build/lint.txt 2>&1 || {
  grep -E 'error:|warning:' build/lint.txt >&2 || cat build/lint.txt >&2
  echo "lint: clang-tidy has findings (above); build/lint.txt has them in full" >&2
  exit 1
}
echo "lint: ${#files[@]} files clean in $((SECONDS - start)) s"
