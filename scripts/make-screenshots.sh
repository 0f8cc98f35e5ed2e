#!/usr/bin/env bash
# Makes the pictures of the manual and the README from the real program on a private Xvfb: the
# main window, the page layout settings and the preview in each language, the STOP window during
# a capture run, the merged map and an atlas page. Writes them into data/manual/pictures/ (or the
# folder given); the next build puts them into the manuals. Run it again when the windows
# change. Builds what it needs first, with the CMake preset $LOXERA_PRESET (default: release);
# settings and results of the runs go to a temporary folder, never to your own data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
export LOXERA_PRESET=${LOXERA_PRESET:-release}
if [[ ${1:-} != --on-display ]]; then
    cmake --preset "$LOXERA_PRESET" >/dev/null
    cmake --build --preset "$LOXERA_PRESET" --target loxera loxera_program_files loxera_language_modules \
        panning_viewer shot_tool
    export LOXERA_XVFB_SCREEN=1280x800x24
    exec tests/with-xvfb.sh bash "$0" --on-display "${1:-data/manual/pictures}"
fi
out=$(realpath "$2")
mkdir -p "$out"
build=build/$LOXERA_PRESET
loxera=$build/bin/loxera
tool=$build/tools/screenshots/shot_tool
viewer=$build/tests/panning_viewer

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_DATA_HOME/Loxera"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The id of the viewable top-level window whose title starts with this text, once it is there
# (up to 30 s). Qt adds " — Loxera" to the titles of the windows other than the main one.
window_id() {
    local id
    for _ in $(seq 1 300); do
        id=$(xwininfo -root -children | grep -F " \"$1" | awk '{print $1; exit}' || true)
        if [[ -n $id ]] && xwininfo -id "$id" | grep -q "IsViewable"; then
            sleep 1  # let it paint
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "make-screenshots: no window \"$1\"" >&2
    return 1
}
corner() {  # WINDOW_ID: "X Y" of its top-left corner on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             END {print x, y}'
}
start_window() {  # LANGUAGE_INDEX: starts the program in that language; its window id in $main
    printf '[nastaveni]\njazyk=%s\n' "$1" >"$XDG_DATA_HOME/Loxera/nastaveni.ini"
    "$loxera" >/dev/null 2>&1 &
    pids+=($!)
    main=$(window_id 'Loxera": ("loxera"')
}
stop_window() {
    kill "${pids[-1]}" 2>/dev/null || true
    wait "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]'
}

# A capture of the sample map: the STOP window over the map during the run, then the merged map.
"$viewer" 0 0 data/sample/sample-map.png >"$work/viewer.out" &
pids+=($!)
for _ in $(seq 1 300); do grep -q ready "$work/viewer.out" && break; sleep 0.1; done
"$loxera" capture --area 300,200,480,320 --up 2 --left 3 --interval 1 --direction down-right \
    >"$work/map-path" 2>/dev/null &
capture=$!
window_id 'STOP' >/dev/null
"$tool" grab-area 0 0 900 560 "$out/capture-run.png"
wait "$capture"
stop_window  # the viewer
map=$(cat "$work/map-path")
"$tool" scale "$map" "$out/merged-map.png" 720

# An atlas page of it, as the PDF shows it.
atlas=$("$loxera" pdf "$map" --ratio 1 --scale-bar 185 --distance 500 --unit m 2>/dev/null)
pdftoppm -f 2 -l 2 -r 60 -png -singlefile "$atlas" "$work/atlas-page"
"$tool" frame "$work/atlas-page.png" "$out/atlas-page.png"

# Button positions in the main window's client area (centres of "PDF" and "PDF rozložení").
pdf_button=(174 460)
layout_button=(299 460)
settings_titles=("PDF Nastavení" "PDF Settings" "Paramètres PDF")
preview_titles=("Náhled" "Preview" "Aperçu")
codes=(cs en fr)
for language in 0 1 2; do
    code=${codes[$language]}
    start_window "$language"
    "$tool" grab "$main" "$out/main-window-$code.png"
    read -r x y < <(corner "$main")
    "$tool" click $((x + layout_button[0])) $((y + layout_button[1]))
    settings=$(window_id "${settings_titles[$language]}")
    "$tool" grab "$settings" "$out/page-settings-$code.png"
    stop_window

    # The preview comes with the question whether to write the PDF, which stays unanswered.
    start_window "$language"
    read -r x y < <(corner "$main")
    "$tool" click $((x + pdf_button[0])) $((y + pdf_button[1]))
    preview=$(window_id "${preview_titles[$language]}")
    "$tool" grab "$preview" "$out/preview-$code.png"
    stop_window
done
echo "Pictures written to $out:"
ls "$out"
