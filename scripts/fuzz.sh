#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
shopt -s nullglob
targets=(build/fuzz/tests/*_fuzz)
((${#targets[@]})) || { echo "no fuzz targets"; exit 0; }
pids=()
for t in "${targets[@]}"; do
  name=$(basename "$t")
  mkdir -p "build/fuzz/corpus/$name"
  "$t" -max_total_time="$seconds" -rss_limit_mb=2048 "build/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1 &
  pids+=("$!:$name")
done
failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}; name=${entry#*:}
  if wait "$pid"; then echo "fuzz $name: ok"; else echo "fuzz $name: FAILED"; tail -40 "build/fuzz/$name.log"; failed=1; fi
done
exit $failed
