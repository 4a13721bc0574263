#!/usr/bin/env bash
# Builds and runs every test: the unit and scenario tests under ASan/UBSan, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
