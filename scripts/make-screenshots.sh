#!/usr/bin/env bash
# Makes the pictures of the manual and the README from the real program on a private Xvfb: the
# main window, the page layout settings and the preview in each language, the STOP window during
# a capture run (enlarged, so that its texts can be read), the merged map and an atlas page.
# Writes them into data/manual/pictures/ (or the folder given); the next build puts them into the
# manuals. Run it again when the windows change. Builds what it needs first, with the CMake preset
# $LOXERA_PRESET (default: release). Settings and results of the runs go to a temporary folder,
# never to your own data folder; where the system lets a user make a private mount namespace, that
# folder is shown to the program as /home/user, so the windows show a user's paths
# (/home/user/Mapy/Velunor.png) rather than a temporary one.
set -euo pipefail
cd "$(dirname "$0")/.."
export LOXERA_PRESET=${LOXERA_PRESET:-release}
if [[ ${1:-} != --on-display && ${1:-} != --private-home ]]; then
    cmake --preset "$LOXERA_PRESET" >/dev/null
    cmake --build --preset "$LOXERA_PRESET" --target loxera loxera_program_files loxera_language_modules \
        panning_viewer shot_tool
    export LOXERA_XVFB_SCREEN=1280x800x24
    exec tests/with-xvfb.sh bash "$0" --on-display "${1:-data/manual/pictures}"
fi
out=$(realpath "$2")
mkdir -p "$out"
if [[ ${1:-} == --on-display ]]; then
    # Once more in a private user and mount namespace, where /home can be given a user of its own.
    if unshare --user --map-root-user --mount true 2>/dev/null; then
        exec unshare --user --map-root-user --mount bash "$0" --private-home "$out"
    fi
    echo "make-screenshots: no private mount namespace here; the windows show temporary paths" >&2
fi
build=build/$LOXERA_PRESET
loxera=$build/bin/loxera
tool=$build/tools/screenshots/shot_tool
viewer=$build/tests/panning_viewer

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
home=$work/home
if [[ $1 == --private-home ]]; then
    # A tmpfs over /home, seen by this script and what it starts only; the folders /home held
    # are bound back into it, so a checkout or a build under /home stays where it was.
    mkdir -p "$work/old-home"
    mount --rbind /home "$work/old-home"
    mount -t tmpfs -o mode=755 tmpfs /home
    for entry in "$work"/old-home/*; do
        [[ -d $entry ]] || continue
        mkdir "/home/${entry##*/}"
        mount --rbind "$entry" "/home/${entry##*/}"
    done
    umount --recursive "$work/old-home"  # so that the cleanup cannot reach into the real /home
    rmdir "$work/old-home"
    [[ -e /home/user ]] || home=/home/user
fi
mkdir -p "$home"
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$work/runtime
maps=$HOME/Mapy  # the output folder: the merged map and the atlas go there
mkdir -p "$XDG_DATA_HOME/Loxera" "$maps"
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings() {  # LANGUAGE_INDEX: a fresh nastaveni.ini in that language with the output folder
    printf '[nastaveni]\njazyk=%s\nvystupni_adresar=%s\n' "$1" "$maps" \
        >"$XDG_DATA_HOME/Loxera/nastaveni.ini"
}
settings 0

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
rectangle() {  # WINDOW_ID: "LEFT TOP RIGHT BOTTOM" of it on the screen, right and bottom excluded
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, x + w, y + h}'
}
# The ids of the viewable top-level windows titled exactly TITLE, one a line.
windows_titled() {
    local id
    for id in $(xwininfo -root -children | grep -F " \"$1\": " | awk '{print $1}'); do
        if xwininfo -id "$id" | grep -q "IsViewable"; then echo "$id"; fi
    done
}
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')
# Grabs the screen rectangle LEFT TOP RIGHT BOTTOM, moved into the screen where it sticks out.
grab_rectangle() {  # LEFT TOP RIGHT BOTTOM FILE
    local width=$(($3 - $1)) height=$(($4 - $2))
    width=$((width < screen_width ? width : screen_width))
    height=$((height < screen_height ? height : screen_height))
    local left=$(($1 + width > screen_width ? screen_width - width : $1))
    local top=$(($2 + height > screen_height ? screen_height - height : $2))
    left=$((left > 0 ? left : 0))
    top=$((top > 0 ? top : 0))
    "$tool" grab-area "$left" "$top" "$width" "$height" "$5"
}
start_window() {  # LANGUAGE_INDEX: starts the program in that language; its window id in $main
    settings "$1"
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
# The STOP window stands in a screen corner, small beside the screen: a piece of the screen
# around it, enlarged twice, shows its texts as the user reads them.
stop=$(window_id 'STOP')
sleep 2  # a tile or two into the run, so that the counter and the time left have moved
read -r left top right bottom < <(rectangle "$stop")
grab_rectangle $((left - 110)) $((top - 75)) $((right + 110)) $((bottom + 75)) "$work/stop.png"
"$tool" scale "$work/stop.png" "$work/stop-large.png" $((2 * (right - left + 220)))
"$tool" frame "$work/stop-large.png" "$out/capture-run.png"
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
settings_titles=("PDF rozložení" "PDF layout" "Mise en page PDF")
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

    # The preview comes with the question whether to write the PDF, which stays unanswered. With
    # no window manager the preview is not maximised and the question box, centred on the main
    # window, reaches past it: the box is moved to the preview's middle, where a desktop shows it.
    start_window "$language"
    read -r x y < <(corner "$main")
    "$tool" click $((x + pdf_button[0])) $((y + pdf_button[1]))
    preview=$(window_id "${preview_titles[$language]}")
    read -r left top right bottom < <(rectangle "$preview")
    for box in $(windows_titled Loxera); do
        if [[ $box != "$main" ]]; then
            read -r box_left box_top box_right box_bottom < <(rectangle "$box")
            "$tool" move "$box" $(((left + right - box_right + box_left) / 2)) \
                $(((top + bottom - box_bottom + box_top) / 2))
        fi
    done
    sleep 1  # let it paint
    "$tool" grab "$preview" "$out/preview-$code.png"
    stop_window
done
echo "Pictures written to $out:"
ls "$out"
