#!/usr/bin/env bash
# Builds the game and runs it headless on the sample content. Extra arguments go to the
# host. The build is quiet (its output goes to build/play-build.log, and to standard error when
# it fails), so standard output carries the trace alone.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/play-build.log
if ! { scripts/install-deps.sh && cmake --preset release && cmake --build --preset release --target mordavel; } >"$log" 2>&1; then
  echo "play.sh: the build failed; its output ($log):" >&2
  tail -n 40 "$log" >&2
  exit 2
fi
# The sample settings name servers that do not exist: the headless run stays on this machine.
export MORDAVEL_HTTP_LOOPBACK_ONLY="${MORDAVEL_HTTP_LOOPBACK_ONLY:-1}"
exec build/release/mordavel "$@"
