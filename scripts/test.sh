#!/usr/bin/env bash
# Installs what is needed, builds Loxera with warnings as errors and runs every test through ctest,
# the tests that need a display included (they start their own Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci --timeout 900 -j2 "$@"
