#!/usr/bin/env bash
# Usage: wine_capture.sh LOXERA_EXE PANNING_VIEWER_EXE PICTURE_CHECK_EXE, with wine set up and on
# a display (in_wine.sh under with-xvfb.sh).
# `loxera.exe capture` on the win32 back end over the panning viewer, a Windows program under the
# same wine: GDI copies the tiles and SendInput drags the picture, in both walk directions, tiles
# edge to edge (no band to align them on), so a drag that lands one pixel off shows in the merged
# map. The merged map must be the picture's region the walk covered, pixel for pixel, and the
# STOP window must stand above every window and outside the area while the run goes on.
set -eu
exe=$1
viewer=$2
check=$3
wine_home=$HOME
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --stop
export HOME=$wine_home  # the prefix's own, which in_wine.sh chose

viewer_pid=
stop_viewer() {
    if [[ -n $viewer_pid ]]; then
        kill "$viewer_pid" 2>/dev/null || true
        wait "$viewer_pid" 2>/dev/null || true
        viewer_pid=
    fi
}
at_exit stop_viewer

# The program's data folder is %APPDATA%\Loxera of the prefix's user: started afresh, and its
# images folder beside the settings holds the tiles.
appdata=$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')
data=$(winepath -u "$appdata\\Loxera" | tr -d '\r')
[[ $data == "$WINEPREFIX"/* ]] || fail "the data folder $data is not in the prefix $WINEPREFIX"
rm -rf "$data"
mkdir -p "$data"
printf '[nastaveni]\njazyk=1\n' >"$data/nastaveni.ini"

# The area and the picture pixel at the screen's top-left corner, far enough inside the picture
# for every tile of either walk.
area_x=200 area_y=150 tile_w=320 tile_h=240
offset_x=1000 offset_y=600
rows=2 cols=3

run_capture() { # DIRECTION ORIGIN_X ORIGIN_Y: the picture pixel at the merged map's top-left corner
    local direction=$1 origin_x=$2 origin_y=$3
    wine "$viewer" "$offset_x" "$offset_y" >"$home/viewer.out" 2>"$home/viewer.err" &
    viewer_pid=$!
    wine "$check" screen "$offset_x" "$offset_y" 2>"$home/check.err" ||
        fail "$direction: the viewer's picture is not on the screen: $(cat "$home/check.err" "$home/viewer.err")"

    wine "$exe" capture --area "$area_x,$area_y,$tile_w,$tile_h" --up "$rows" --left "$cols" \
        --interval 1 --direction "$direction" --align-band 0 --backend win32 \
        >"$home/out" 2>"$home/err" &
    local run=$!
    local stop_code=0
    wine "$check" stop-window "$area_x" "$area_y" "$tile_w" "$tile_h" >"$home/stop.out" \
        2>&1 || stop_code=$?
    local code=0
    wait "$run" || code=$?
    stop_viewer
    ((code == 0)) || fail "$direction: capture failed ($code): $(cat "$home/err")"
    ((stop_code == 0)) || fail "$direction: STOP window: $(cat "$home/stop.out")"

    local merged
    merged=$(tr -d '\r' <"$home/out" | tail -1)
    [[ -n $merged ]] || fail "$direction: no merged map named: $(cat "$home/err")"
    local map_w=$((cols * tile_w)) map_h=$((rows * tile_h))
    wine "$check" map "$merged" "$origin_x" "$origin_y" "$map_w" "$map_h" >"$home/map.out" 2>&1 ||
        fail "$direction: the merged map $merged is not the picture: $(cat "$home/map.out")"
    echo "$direction: $(tr -d '\r' <"$home/map.out"); $(tr -d '\r' <"$home/stop.out")"
    grep -qF "win32" "$data/obrazky/protokol.txt" ||
        fail "$direction: the capture log does not name the back end"
}

# Up and left: the run starts at the area and ends rows - 1 tiles up, cols - 1 tiles left.
run_capture up-left $((area_x + offset_x - (cols - 1) * tile_w)) \
    $((area_y + offset_y - (rows - 1) * tile_h))
# Down and right: it starts at the area, which is the merged map's top-left corner.
run_capture down-right $((area_x + offset_x)) $((area_y + offset_y))
echo "ok"
