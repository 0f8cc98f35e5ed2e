#!/usr/bin/env bash
# Builds and runs the capture benchmark under a private Xvfb; prints the overhead per tile.
# Usage: run.sh [PICTURE | --test-picture]
#   PICTURE         what the viewer pans (default: the bundled sample map, a map-like picture)
#   --test-picture  the viewer's own test picture, every pixel different: the PNG worst case
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build build/release --target capture_bench panning_viewer -j2 >/dev/null
picture=("${1:-data/sample/sample-map.png}")
[[ ${picture[0]} == --test-picture ]] && picture=()
exec tests/with-xvfb.sh build/release/bench/capture_bench build/release/tests/panning_viewer \
    "${picture[@]}"
