#!/usr/bin/env bash
# Plays every scenario in scenarios/ in the sandbox host and keeps what it shows in the output folder.
set -euo pipefail
sandbox=$1
out=$2
mkdir -p "$out"
for script in scenarios/*.vts; do
  name=$(basename "$script" .vts)
  echo "== $name"
  "$sandbox" play "$script" --out "$out" | tee "$out/$name.log"
done
echo "demo output written to $out/"
