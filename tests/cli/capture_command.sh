#!/usr/bin/env bash
# Usage: capture_command.sh LOXERA PANNING_VIEWER, on a display (with-xvfb.sh gives one).
# `loxera capture` over the panning viewer that loses the first drag. Without a band the second
# tile repeats the first, and the command line warns about it in the language of the settings
# before it merges; with the band (the default) the run sees that the map did not move, drags
# once more and merges a whole map with no warning.
set -eu
exe=$1
viewer=$2
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --stop

viewer_pid=
stop_viewer() { [[ -z $viewer_pid ]] || kill "$viewer_pid" 2>/dev/null; }
at_exit stop_viewer
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_DATA_HOME/Loxera" && mkdir -m 700 "$XDG_RUNTIME_DIR"

run_capture() {  # LANGUAGE_INDEX [OPTIONS...]
    printf '[nastaveni]\njazyk=%s\n' "$1" >"$XDG_DATA_HOME/Loxera/nastaveni.ini"
    shift
    "$viewer" --ignore-drags 1-1 1000 600 >"$home/viewer.out" &
    viewer_pid=$!
    for _ in $(seq 1 300); do
        grep -q ready "$home/viewer.out" && break
        sleep 0.1
    done
    "$exe" capture --area 100,100,200,150 --up 2 --left 2 --interval 0 "$@" >"$home/out" 2>"$home/err" ||
        fail "capture failed: $(cat "$home/err")"
    kill "$viewer_pid"
    wait "$viewer_pid" 2>/dev/null || true
    viewer_pid=
}

expect_warning() {  # TEXT_BEFORE_THE_LIST MERGED_MESSAGE
    grep -qF "$1" "$home/err" || fail "no warning '$1' in: $(cat "$home/err")"
    grep -qF "(col-1_row2.png)" "$home/err" || fail "the warning does not name col-1_row2.png"
    local warned merged
    warned=$(grep -nF "$1" "$home/err" | head -1 | cut -d: -f1)
    merged=$(grep -nF "$2" "$home/err" | head -1 | cut -d: -f1)
    [[ -n $merged && $warned -lt $merged ]] || fail "the warning must come before the merge"
    [[ -f $(cat "$home/out") ]] || fail "no merged map"
}

run_capture 0 --align-band 0
expect_warning "Mapa se nejspíš neposunula: 1 obrázků" "Sloučená mapa byla uložena"
grep -qa "col-1_row2.png je stejn" "$XDG_DATA_HOME/Loxera/obrazky/protokol.txt" ||
    fail "the capture log does not note the repeat"
run_capture 2 --align-band 0
expect_warning "La carte ne s'est probablement pas déplacée : 1 image(s)" "La carte assemblée a été"
# The capture log follows the language too, in the code page of French (1252 has its "à").
iconv -f CP1252 -t UTF-8 "$XDG_DATA_HOME/Loxera/obrazky/protokol.txt" |
    grep -qF "Image répétée : col-1_row2.png est identique à col-1_row1.png" ||
    fail "the capture log is not French: $(cat "$XDG_DATA_HOME/Loxera/obrazky/protokol.txt")"

# A field that cannot be used is named by its option, in the language of the settings.
printf '[nastaveni]\njazyk=2\n' >"$XDG_DATA_HOME/Loxera/nastaveni.ini"
if "$exe" capture --area 100,100,200,150 --up abc --left 2 >/dev/null 2>"$home/err"; then
    fail "--up abc was accepted"
fi
grep -qF "Le champ « --up » doit contenir un nombre entier ; il contient « abc »." "$home/err" ||
    fail "bad field message: $(cat "$home/err")"

# The band from nastaveni.ini's default: 2 x 2 tiles of 200 x 150 sharing 64 px.
run_capture 1
grep -qF "did not move" "$home/err" && fail "the lost drag was not made again: $(cat "$home/err")"
grep -qF "could not be aligned" "$home/err" && fail "tiles were not aligned: $(cat "$home/err")"
file "$(cat "$home/out")" | grep -qF "336 x 236" || fail "merged map: $(file "$(cat "$home/out")")"
grep -qF "col-1_row1.png 0 0" "$XDG_DATA_HOME/Loxera/obrazky/polohy.txt" ||
    fail "no tile positions beside the tiles"

# SIGTERM once the first tile is taken stops the run as STOP does: the tiles taken stay, nothing
# half written does, and the exit code says which signal ended it.
images=$XDG_DATA_HOME/Loxera/obrazky
rm -f "$images"/*
printf '[nastaveni]\njazyk=1\n' >"$XDG_DATA_HOME/Loxera/nastaveni.ini"
"$viewer" 1000 600 >"$home/viewer.out" &
viewer_pid=$!
for _ in $(seq 1 300); do
    grep -q ready "$home/viewer.out" && break
    sleep 0.1
done
"$exe" capture --area 100,100,200,150 --up 3 --left 3 --interval 1 >"$home/out" 2>"$home/err" &
run=$!
for _ in $(seq 1 600); do
    [[ -f $images/col-1_row1.png ]] && break
    sleep 0.1
done
[[ -f $images/col-1_row1.png ]] || fail "no first tile: $(cat "$home/err")"
kill -s TERM "$run"
code=0
wait "$run" || code=$?
((code == 143)) || fail "capture on SIGTERM: exit code $code, $(cat "$home/err")"
grep -qF "The capture was stopped; the tiles taken so far are in $images" "$home/err" ||
    fail "capture on SIGTERM: $(cat "$home/err")"
[[ -f $images/col-1_row1.png && ! -f $images/col-3_row3.png ]] || fail "tiles: $(ls "$images")"
leftovers=$(find "$XDG_DATA_HOME/Loxera" -name '.*' -newer "$home/viewer.out")
[[ -z $leftovers ]] || fail "capture on SIGTERM left $leftovers"
echo "ok"
