#!/usr/bin/env bash
# The whole path from screen to paper in one command, on a machine without a display: a private
# Xvfb, the panning viewer showing the bundled sample map (data/sample/sample-map.png) as a browser
# would, `loxera capture` panning and capturing it 3 x 4 tiles through XTest and merging them, then
# `loxera pdf` cutting the merged map into the A4 atlas and `loxera word` making the Word atlas of
# the same map. Prints where all three are. Expects a built
# tree in build/release. Settings and results go to build/release/demo, made afresh each time,
# never to your own data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
demo=$PWD/build/release/demo
rm -rf "$demo"
mkdir -p "$demo"
export XDG_DATA_HOME=$demo
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$demo/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
tests/with-xvfb.sh bash -c '
    build/release/tests/panning_viewer 0 0 data/sample/sample-map.png >/dev/null &
    viewer=$!
    trap "kill $viewer 2>/dev/null" EXIT
    sleep 3
    build/release/bin/loxera capture --area 100,100,480,320 --up 3 --left 4 --interval 0 \
        --direction down-right >"$XDG_DATA_HOME/map-path"'
map=$(cat "$demo/map-path")
atlas=$(build/release/bin/loxera pdf "$map" --ratio 1 --scale-bar 185 --distance 500 --unit m)
word=$(build/release/bin/loxera word "$map" --ratio 1 --scale-bar 185 --distance 500 --unit m)
echo
echo "Merged map: $map"
echo "PDF atlas:  $atlas"
echo "Word atlas: $word"
