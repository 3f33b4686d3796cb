#!/usr/bin/env bash
# Instructions per call of every benchmark, counted by valgrind's callgrind, and each case's ratio over
# its baseline: the figures a loaded machine cannot blur. Only the measured calls are counted.
#
#   bench/callgrind_table.sh BENCH_BINARY [FILTER]
set -euo pipefail
bench=${1:?usage: callgrind_table.sh BENCH_BINARY [FILTER]}
filter=${2:-.}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$work/profile" --collect-atstart=no \
  --toggle-collect='veltrace::bench::MeasuredCall*' \
  "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.02 >/dev/null 2>"$work/log"

# One dump per run of a benchmark: "desc: Trigger: Client Request: NAME" and "totals: IR".
for dump in "$work"/profile.*; do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$dump")
  [ -n "$name" ] && printf '%s\t%s\n' "$name" "${total:-0}"
done >"$work/instructions"
grep '^measured-calls' "$work/log" | cut -f2,3 >"$work/calls"

awk -F'\t' '
  FNR == NR { ir[$1] += $2; next }
  { calls[$1] += $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    for (i = 1; i <= n; ++i) {
      name = order[i]
      if (calls[name] > 0) per[name] = ir[name] / calls[name]
    }
    printf "%-56s %14s\n", "benchmark", "instr/call"
    for (i = 1; i <= n; ++i) printf "%-56s %14.0f\n", order[i], per[order[i]]
    printf "\n%-44s %10s %10s %8s %10s\n", "case", "plug-in", "baseline", "ratio", "vs+query"
    for (i = 1; i <= n; ++i) {
      name = order[i]
      if (name !~ /\/plugin$/) continue
      c = substr(name, 1, length(name) - 7)
      b = c "/baseline"; q = c "/baseline + host queries"
      if (!(b in per) || per[b] == 0) continue
      vq = (q in per && per[q] > 0) ? sprintf("%.3f", per[name] / per[q]) : "-"
      printf "%-44s %10.0f %10.0f %8.3f %10s\n", c, per[name], per[b], per[name] / per[b], vq
    }
  }' "$work/instructions" "$work/calls"
