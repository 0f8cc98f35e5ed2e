#!/usr/bin/env bash
# Usage: exports_match_linux.sh LINUX_LOXERA WINDOWS_LOXERA
# The same jobs through the Linux build and the Windows build (under wine, in the prefix WINEPREFIX
# names, whose Fonts folder holds this machine's fonts): the merged map and the PDF atlas must be
# the same bytes, but for the PDF's dates of creation and change (the time of each run). A Word
# document is a ZIP archive whose entries carry the time they were written, so its parts are
# compared one by one. The output and map paths carry Czech letters, which the
# Windows build must pass to the system as they are.
set -eu
linux=$1
windows=$2
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --count

# wine runs the Windows build; its settings live in the prefix's %APPDATA%\Loxera.
win_path() { winepath -w "$1" 2>/dev/null; }
app_data=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
win_data=$(winepath -u "$app_data" 2>/dev/null)/Loxera
rm -rf "$win_data"
mkdir -p "$win_data" "$XDG_DATA_HOME/Loxera"
at_exit rm -rf "$win_data"

# Both builds in English, each writing into a folder of its own under $home.
settings() {  # settings FOLDER_AS_THE_PROGRAM_SEES_IT
    printf '[nastaveni]\r\njazyk=1\r\nvystupni_adresar=%s\r\n' "$1"
}
mkdir -p "$home/linux-výstup" "$home/windows-výstup"
settings "$home/linux-výstup" >"$XDG_DATA_HOME/Loxera/nastaveni.ini"
settings "$(win_path "$home/windows-výstup")" >"$win_data/nastaveni.ini"

# Tiles of a 2 x 2 capture walked up-left (col-1_row1 at the bottom right), cut from one picture
# with the overlap a capture leaves, and a map for the atlases.
tiles="$home/dlaždice"
mkdir -p "$tiles"
for c in 1 2; do
    for r in 1 2; do
        python3 "$(dirname "$0")/../cli/write_png.py" "$tiles/col-${c}_row${r}.png" 300 200 \
            $((40 * c + 10 * r))
    done
done
python3 "$(dirname "$0")/../cli/write_png.py" "$home/mapa.png" 1500 1000

run_both() {  # run_both NAME ARGS_FOR_LINUX -- ARGS_FOR_WINDOWS
    local name=$1 args=() win_args=()
    shift
    while [[ $1 != -- ]]; do args+=("$1"); shift; done
    shift
    win_args=("$@")
    "$linux" "${args[@]}" >"$home/$name.linux.out" 2>"$home/$name.linux.err" ||
        fail "$name on Linux: $(cat "$home/$name.linux.err")"
    wine "$windows" "${win_args[@]}" >"$home/$name.windows.out" 2>"$home/$name.windows.err" ||
        fail "$name on Windows: $(cat "$home/$name.windows.err")"
}

same_file() {  # same_file WHAT LINUX_FILE WINDOWS_FILE
    if [[ ! -f $2 || ! -f $3 ]]; then
        fail "$1: missing $( [[ -f $2 ]] || echo "$2 " )$( [[ -f $3 ]] || echo "$3")"
    elif ! cmp -s "$2" "$3"; then
        fail "$1: $2 and $3 differ ($(cmp "$2" "$3" | head -n 1))"
    fi
}

run_both merge merge --rows 2 --cols 2 --images "$tiles" -- \
    merge --rows 2 --cols 2 --images "$(win_path "$tiles")"
same_file "merged map" "$home/linux-výstup/Velunor.png" "$home/windows-výstup/Velunor.png"

run_both pdf pdf "$home/mapa.png" --scale-bar 185 --distance 5 --unit sáhů -- \
    pdf "$(win_path "$home/mapa.png")" --scale-bar 185 --distance 5 --unit sáhů
without_dates() {  # without_dates PDF COPY: the PDF with its date texts (D:...) turned to zeros
    python3 -c '
import re, sys
data = open(sys.argv[1], "rb").read()
masked = re.sub(rb"\(D:[0-9]{14}[^)]*\)", lambda m: b"(" + b"0" * (len(m.group()) - 2) + b")", data)
open(sys.argv[2], "wb").write(masked)' "$1" "$2"
}
if [[ -f $home/linux-výstup/vysledne_pdf.pdf && -f $home/windows-výstup/vysledne_pdf.pdf ]]; then
    without_dates "$home/linux-výstup/vysledne_pdf.pdf" "$home/linux.pdf"
    without_dates "$home/windows-výstup/vysledne_pdf.pdf" "$home/windows.pdf"
    same_file "PDF atlas (dates aside)" "$home/linux.pdf" "$home/windows.pdf"
else
    fail "PDF atlas: not written by both builds"
fi

run_both word word "$home/mapa.png" --scale-bar 185 --distance 5 --unit mi -- \
    word "$(win_path "$home/mapa.png")" --scale-bar 185 --distance 5 --unit mi
python3 - "$home/linux-výstup/vysledne_word.docx" "$home/windows-výstup/vysledne_word.docx" <<'PY' ||
import sys, zipfile
linux, windows = (zipfile.ZipFile(name) for name in sys.argv[1:3])
names = linux.namelist()
assert len(names) > 4, f"the Linux document has only {names}"
assert names == windows.namelist(), f"parts {names} and {windows.namelist()}"
for name in names:
    assert linux.read(name) == windows.read(name), f"part {name} differs"
PY
    fail "Word document: the parts differ (above)"

# Nothing of the runs' own is left in the output folders.
leftovers=$(find "$home/linux-výstup" "$home/windows-výstup" -name '.loxera-*')
[[ -z $leftovers ]] || fail "scratch files left: $leftovers"

exit_if_failed "checks of the Windows exports"
echo "the Windows build's merged map, PDF and Word parts match the Linux build's"
