#!/usr/bin/env bash
# Builds and runs every test: the unit and scenario tests under ASan/UBSan, the same tests in the
# optimised build (its allocator reuses freed memory at once and its frames run far faster), then
# each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
# A build machine with little disk frees the sanitizer build before the next one.
if [[ "${MORDAVEL_PRUNE_BUILDS:-0}" == 1 ]]; then rm -rf build/asan; fi
# The optimised build is the one scripts/play.sh runs.
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
if [[ "${MORDAVEL_PRUNE_BUILDS:-0}" == 1 ]]; then rm -rf build/release; fi
scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
