#!/usr/bin/env bash
# Usage: word_command.sh LOXERA
# `loxera word` without a display, on a fresh data folder: the document is written under a free
# name and printed; a bad margin, ratio or overlap fails with a message naming it and writes
# nothing.
set -eu
exe=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --stop

data=$XDG_DATA_HOME/Loxera

# A 1100 x 800 map: two map pages side by side with the defaults.
python3 "$(dirname "$0")/write_png.py" "$home/map.png" 1100 800

out=$("$exe" word "$home/map.png" --scale-bar 185 --distance 5 --unit mi 2>"$home/err") ||
    fail "word: $(cat "$home/err")"
[[ $out == "$data/vysledne_word.docx" ]] || fail "printed path: $out"
/usr/bin/python3 - "$out" <<'PY' || fail "the document does not open with python-docx"
import docx, sys
d = docx.Document(sys.argv[1])
assert len(d.inline_shapes) == 2, len(d.inline_shapes)
assert round(d.sections[0].left_margin.cm, 2) == 1.5
PY
ls "$data" | grep -q '^neco_' && fail "a page image file was left in the data folder"

out=$("$exe" word "$home/map.png" --no-blank-first --margin 2,5 2>"$home/err") ||
    fail "second word: $(cat "$home/err")"
[[ $out == "$data/vysledne_word0.docx" ]] || fail "second document not under a free name: $out"

expect_failure() {  # expect_failure TEXT ARGS...: non-zero exit, TEXT in the message, no file
    local text=$1; shift
    local before
    before=$(ls "$data" | grep -c docx)
    if "$exe" word "$@" >/dev/null 2>"$home/err"; then fail "accepted: $*"; fi
    grep -q -- "$text" "$home/err" || fail "message for $*: $(cat "$home/err")"
    [[ $(ls "$data" | grep -c docx) == "$before" ]] || fail "a document was written for $*"
}
# The messages follow the language of the settings: English here, French for the last case.
printf '[nastaveni]\njazyk=1\n' >"$data/nastaveni.ini"
expect_failure "--margin: The field “Word margin” must hold a number" "$home/map.png" --margin wide
expect_failure "--ratio" "$home/map.png" --ratio 2x
expect_failure "--overlap" "$home/map.png" --overlap 1.5
expect_failure "margins" "$home/map.png" --margin 10.5
expect_failure "ratio" "$home/map.png" --ratio 0
expect_failure "overlap" "$home/map.png" --overlap 18
expect_failure "There is no map file at $home/none.png" "$home/none.png"
# Without margins the page image is 21 cm, 1190.6 pixels wide at ratio 2: a bar that starts 10
# pixels in may be 590 pixels long (x 2), not 591.
expect_failure "--scale-bar: .* it can be at most 590 pixels" "$home/map.png" --margin 0 --scale-bar 591
out=$("$exe" word "$home/map.png" --margin 0 --scale-bar 590 2>"$home/err") ||
    fail "no margins and the longest bar: $(cat "$home/err")"
/usr/bin/python3 - "$out" <<'PY' || fail "no margins: the document has margins"
import docx, sys
assert docx.Document(sys.argv[1]).sections[0].left_margin == 0
PY
printf '[nastaveni]\njazyk=2\n' >"$data/nastaveni.ini"
expect_failure "Les marges (10.5 cm et 10.5 cm) ne laissent aucune largeur" "$home/map.png" --margin 10,5
expect_failure "Il n'y a pas de fichier de carte à $home/none.png" "$home/none.png"
echo "word command: ok"
