#!/usr/bin/env bash
# Builds and runs the capture benchmark under a private Xvfb; prints the overhead per tile.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build build/release --target capture_bench panning_viewer -j2 >/dev/null
exec tests/with-xvfb.sh build/release/bench/capture_bench build/release/tests/panning_viewer
