#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds (default 15), starting
# from its seed inputs (tests/fuzz/seeds.txt). Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
# Undefined behaviour is fatal (also in the content packer the build runs); only the
# third-party report named in the file passes.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/fuzz/ubsan.supp"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
shopt -s nullglob
targets=(build/fuzz/tests/*_fuzz)
((${#targets[@]})) || { echo "no fuzz targets"; exit 0; }

# Seeds: packaged files made by the content writers, and the readable text seeds.
rm -rf build/fuzz/seeds
while read -r name files; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  mkdir -p "build/fuzz/seeds/$name"
  for f in $files; do
    if [[ "$f" == @* ]]; then src="${f#@}"; else src="build/fuzz/data/$f"; fi
    [[ -f "$src" ]] || { echo "fuzz seeds: $src is missing (tests/fuzz/seeds.txt)"; exit 1; }
    cp "$src" "build/fuzz/seeds/$name/$(echo "$f" | tr '/@' '__')"
  done
done < tests/fuzz/seeds.txt
for dir in tests/fuzz/seeds/*/; do
  name=$(basename "$dir")
  mkdir -p "build/fuzz/seeds/$name"
  cp "$dir"* "build/fuzz/seeds/$name/"
done

pids=()
for t in "${targets[@]}"; do
  name=$(basename "$t")
  [[ -d "build/fuzz/seeds/$name" ]] || { echo "fuzz $name: no seeds (tests/fuzz/seeds.txt)"; exit 1; }
  mkdir -p "build/fuzz/corpus/$name"
  "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="build/fuzz/$name-" \
    "build/fuzz/corpus/$name" "build/fuzz/seeds/$name" \
    >"build/fuzz/$name.log" 2>&1 &
  pids+=("$!:$name")
done
# A report that did not stop the process still fails the run.
reports='runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|ERROR: libFuzzer|SUMMARY: [A-Za-z]*Sanitizer'
failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}; name=${entry#*:}
  if wait "$pid" && ! grep -Eq "$reports" "build/fuzz/$name.log"; then
    echo "fuzz $name: ok"
  else
    echo "fuzz $name: FAILED"; tail -40 "build/fuzz/$name.log"; failed=1
  fi
done
exit $failed
