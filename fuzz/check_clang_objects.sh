#!/usr/bin/env bash
# Every object file of ours in the fuzz build must come from clang: an object GCC built would carry
# neither the coverage instrumentation nor clang's sanitizer ABI into the fuzzers.
#   fuzz/check_clang_objects.sh BUILD_DIR
set -euo pipefail

build=${1:?build directory}
count=0
bad=()
while IFS= read -r -d '' object; do
  count=$((count + 1))
  comment=$(readelf -p .comment "$object" 2>/dev/null || true)
  if ! grep -q 'clang version' <<<"$comment" || grep -q 'GCC:' <<<"$comment"; then
    bad+=("$object")
  fi
done < <(find "$build" -name '*.o' -print0)

if [ "$count" -eq 0 ]; then
  echo "no object files under $build"
  exit 1
fi
if [ "${#bad[@]}" -ne 0 ]; then
  echo "objects not built by clang alone:"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "all $count object files under $build were built by clang"
