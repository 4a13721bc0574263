#!/usr/bin/env bash
# Builds everything and runs the game headless on the sample content. Extra arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/mordavel "$@"
