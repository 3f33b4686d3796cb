#!/usr/bin/env bash
# Fails naming every C++ file of the repository that clang-format would change (.clang-format at the
# root); `make format` rewrites them. One clang-format version for everyone: the style moves between
# versions, and a check that passes on one machine must pass on all.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=clang-format-19
command -v "$tool" >/dev/null || { echo "format: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$tool" -i "${files[@]}"
  exit 0
fi
if ! "$tool" --dry-run --Werror "${files[@]}" 2>"${TMPDIR:-/tmp}/veltrace-format.txt"; then
  grep -oE '^[^:]+\.(cpp|h):' "${TMPDIR:-/tmp}/veltrace-format.txt" | sort -u | sed 's/:$//; s/^/format: not formatted: /' >&2
  echo "format: run 'make format' to fix" >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted"
