#!/usr/bin/env bash
# Usage: main_window_under_xvfb.sh LOXERA (run under with-xvfb.sh)
# Starts the program with a fresh home folder and checks that its main window appears, titled
# "Loxera", with a client area of 726 x 511.
set -u
exe=$1
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME= "$exe" &
pid=$!
# A window of that name exists before it is mapped at its size: wait for the window itself to be
# viewable, then read its size (a limit of 30 s, for a loaded machine).
viewable=no
for _ in $(seq 1 300); do
    if info=$(xwininfo -name Loxera 2>/dev/null) && grep -q "Map State: IsViewable" <<<"$info"; then
        viewable=yes
        break
    fi
    sleep 0.1
done
if [[ -z ${info:-} ]]; then
    echo "no window named Loxera appeared" >&2
    exit 1
fi
[[ $viewable == yes ]] || { echo "the window named Loxera was never shown" >&2; exit 1; }
width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
echo "main window: ${width} x ${height}"
[[ $width == 726 && $height == 511 ]] || { echo "expected 726 x 511" >&2; exit 1; }
[[ -f $home/.local/share/Loxera/nastaveni.ini || -d $home/.local/share/Loxera ]] || {
    echo "the data folder was not made" >&2; exit 1; }
