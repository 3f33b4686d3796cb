#!/usr/bin/env bash
# Runs every fuzzer for a bounded time, two at a time (one per core), each from the committed seeds
# plus what earlier runs in this build directory found, and prints the figures of the run.
#   fuzz/run_fuzzers.sh BUILD_DIR SECONDS
# New inputs go to BUILD_DIR/fuzz/corpus-<name>, never into fuzz/corpus/; a failing input is kept as
# BUILD_DIR/fuzz/artifacts/<name>-crash-... and can be replayed with: BUILD_DIR/fuzz/fuzz_<name> FILE
set -euo pipefail

build=${1:?build directory}
seconds=${2:?seconds per fuzzer}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out="$build/fuzz"
summary="$out/last-run.txt"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fuzzers=(resolution_text session script config font image)
mkdir -p "$out/artifacts"

# A session of up to 128 bytes is some twenty host events: short sessions explore more per second.
declare -A extra=([session]="-max_len=128")

run() {
  local name=$1
  mkdir -p "$out/corpus-$name"
  # shellcheck disable=SC2086
  "$out/fuzz_$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 ${extra[$name]:-} \
    -artifact_prefix="$out/artifacts/$name-" "$out/corpus-$name" "$source_dir/fuzz/corpus/$name" \
    >"$out/$name.log" 2>&1
}

failed=0
for ((i = 0; i < ${#fuzzers[@]}; i += 2)); do
  pair=("${fuzzers[@]:i:2}")
  pids=()
  for name in "${pair[@]}"; do
    run "$name" &
    pids+=($!)
  done
  for j in "${!pair[@]}"; do
    if ! wait "${pids[$j]}"; then
      echo "fuzz_${pair[$j]} failed; the end of $out/${pair[$j]}.log:"
      tail -n 60 "$out/${pair[$j]}.log"
      failed=1
    fi
  done
done

{
  echo "fuzz run of $(date -u '+%Y-%m-%d %H:%M UTC'), $seconds s per fuzzer, two at a time"
  for name in "${fuzzers[@]}"; do
    log="$out/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    added=$(sed -n 's/^stat::new_units_added: *//p' "$log")
    corpus=$(find "$out/corpus-$name" -type f | wc -l)
    echo "fuzz_$name: ${runs:-?} executions (${rate:-?}/s), ${added:-?} new inputs, working corpus $corpus files"
    grep -h '^session fuzzer:' "$log" || true
  done
} | tee "$summary"
exit "$failed"
