#!/usr/bin/env bash
# Builds everything and runs the game headless on the sample content. Extra arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
# The sample settings name servers that do not exist: the headless run stays on this machine.
export MORDAVEL_HTTP_LOOPBACK_ONLY="${MORDAVEL_HTTP_LOOPBACK_ONLY:-1}"
exec build/release/mordavel "$@"
