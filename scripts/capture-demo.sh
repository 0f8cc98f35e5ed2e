#!/usr/bin/env bash
# A real capture from one command: under a private Xvfb, the panning viewer shows a large generated
# map, `loxera capture` pans and captures it 3 x 4 tiles through XTest, merges them, and the merged
# map's path is printed. Expects a built tree in build/release. Settings and output go to a fresh
# temporary data folder, never to yours.
set -euo pipefail
cd "$(dirname "$0")/.."
export XDG_DATA_HOME="$(mktemp -d)"
exec tests/with-xvfb.sh bash -c '
    build/release/tests/panning_viewer 1000 600 >/dev/null &
    viewer=$!
    trap "kill $viewer 2>/dev/null" EXIT
    sleep 3
    build/release/bin/loxera capture --area 200,150,320,240 --up 3 --left 4 --interval 0'
