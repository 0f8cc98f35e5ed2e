#!/usr/bin/env bash
# Usage: main_window_under_xvfb.sh LOXERA (run under with-xvfb.sh)
# Starts the program with a fresh home folder and checks that its main window appears, titled
# "Loxera", with a client area of 726 x 511.
set -u
exe=$1
limit=60  # seconds for the window to show, for a loaded machine and a sanitizer build
# shellcheck source=SCRIPTDIR/../../support/prologue.sh
source "$(dirname "$0")/../../support/prologue.sh" --stop
# Without XDG_DATA_HOME the data folder is the default one under $HOME.
XDG_DATA_HOME= "$exe" &
pid=$!
stop_program() { kill "$pid" 2>/dev/null; }
at_exit stop_program

# Every window named Loxera, one line each: id, map state, width x height. Qt names a hidden
# 1 x 1 window after the program too (the client leader), and the main window exists unmapped,
# at first without its title, before it is shown: only a viewable one of the right size passes.
loxera_windows() {
    local id info
    xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Loxera":.*/\1/p' |
        while read -r id; do
            info=$(xwininfo -id "$id" 2>/dev/null) || continue
            echo "$id $(sed -n 's/^ *Map State: //p' <<<"$info")" \
                "$(sed -n 's/^ *Width: //p' <<<"$info") x $(sed -n 's/^ *Height: //p' <<<"$info")"
        done
}

deadline=$((SECONDS + limit))
until grep -q " IsViewable 726 x 511$" <<<"$(loxera_windows)"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "the program ended (status $?) before its main window showed" >&2
        exit 1
    fi
    if ((SECONDS >= deadline)); then
        seen=$(loxera_windows)
        echo "no viewable window named Loxera of 726 x 511 within $limit s;" \
            "windows named Loxera: ${seen:-none}" >&2
        exit 1
    fi
    sleep 0.1
done
echo "main window: 726 x 511, viewable"
[[ -f $home/.local/share/Loxera/nastaveni.ini || -d $home/.local/share/Loxera ]] || {
    echo "the data folder was not made" >&2; exit 1; }
