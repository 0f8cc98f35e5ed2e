#!/usr/bin/env bash
# Usage: pdf_command.sh LOXERA
# `loxera pdf` without a display, on a fresh data folder seeded from the template pdf.ini: the
# atlas is written and printed, its pages read back by qpdf and poppler; bad input fails clearly.
set -eu
exe=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --stop

data=$XDG_DATA_HOME/Loxera
# English messages, which the checks below look for.
mkdir -p "$data"
printf '[nastaveni]\njazyk=1\n' >"$data/nastaveni.ini"

# A 1500 x 1000 map: two columns and one row at ratio 2 (1078 x 1572 pixels per page).
python3 "$(dirname "$0")/write_png.py" "$home/map.png" 1500 1000

out=$("$exe" pdf "$home/map.png" --scale-bar 185 --distance 5 --unit mi 2>"$home/err") ||
    fail "pdf: $(cat "$home/err")"
[[ $out == "$data/vysledne_pdf.pdf" ]] || fail "printed path: $out"
qpdf --check "$out" >/dev/null || fail "qpdf --check"
pages=$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')
[[ $pages == 4 ]] || fail "blank + 2 map pages + trailing page expected, got $pages"
page2=$(pdftotext -f 2 -l 2 "$out" -)
grep -q "5mi" <<<"$page2" || fail "scale bar text missing: $page2"
grep -qx "2" <<<"$page2" || fail "right neighbour label missing: $page2"

# A negative overlap leaves gaps: the question says how many columns and rows of map pixels they
# leave out (the first page starts 56 pixels in; the next would start past this map's end, so its
# last 16 columns are left out too), and the map is cut all the same. Czech letters in the unit
# are drawn.
python3 "$(dirname "$0")/write_png.py" "$home/gaps.png" 1150 300
"$exe" pdf "$home/gaps.png" --overlap -1 --scale-bar 185 --unit sáhů >/dev/null 2>"$home/err" ||
    fail "negative overlap: $(cat "$home/err")"
grep -qF "72 columns and 56 rows of map pixels will not be in the atlas." "$home/err" ||
    fail "question with a negative overlap: $(cat "$home/err")"
[[ $(pdfinfo "$data/vysledne_pdf.pdf" | awk '/^Pages:/ {print $2}') == 3 ]] ||
    fail "negative overlap: one map page expected"
pdfimages -list "$data/vysledne_pdf.pdf" | grep -qE '^ +2 +0 image +1078 +244 ' ||
    fail "negative overlap: the page image is not the 1078 x 244 window"
grep -q "30sáhů" <<<"$(pdftotext -f 2 -l 2 "$data/vysledne_pdf.pdf" -)" ||
    fail "scale bar text with Czech letters missing"

# Landscape from the portrait template: the positions are turned as the layout window turns
# them, so every page number box and neighbour label lies on the page; the user's pdf.ini stays.
settings=$(cat "$data/pdf.ini")
"$exe" pdf "$home/map.png" --no-blank-first --landscape >/dev/null 2>&1 || fail "--no-blank-first"
[[ $(pdfinfo "$data/vysledne_pdf.pdf" | awk '/^Pages:/ {print $2}') == 2 ]] ||
    fail "landscape: one map page and the trailing page expected"
pdfinfo "$data/vysledne_pdf.pdf" | grep -q "842 x 596" || fail "landscape page size"
[[ $(cat "$data/pdf.ini") == "$settings" ]] || fail "--landscape changed the user's pdf.ini"
[[ -z $(find "$data" -name '.loxera-*' -o -name '*.tmp') ]] ||
    fail "a converted copy of pdf.ini was left behind"

# Every word of every page (page numbers, neighbour numbers) lies inside the page.
boxes_on_page() {  # PDF EXPECTED_WORDS_AT_LEAST
    pdftotext -bbox "$1" - 2>/dev/null | python3 -c '
import re, sys
text = sys.stdin.read()
words = 0
for page in re.finditer(r"<page width=\"([\d.]+)\" height=\"([\d.]+)\">(.*?)</page>", text, re.S):
    width, height = float(page.group(1)), float(page.group(2))
    for word in re.finditer(r"xMin=\"([\d.-]+)\" yMin=\"([\d.-]+)\" xMax=\"([\d.-]+)\" yMax=\"([\d.-]+)\"", page.group(3)):
        x0, y0, x1, y1 = map(float, word.groups())
        words += 1
        if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
            sys.exit("word off the page: %s on %s x %s" % (word.group(0), width, height))
if words < int(sys.argv[1]):
    sys.exit("only %d words" % words)
' "$2"
}
# At ratio 1 the map takes 2 x 2 landscape pages: page numbers and neighbour labels on each.
"$exe" pdf "$home/map.png" --ratio 1 --landscape >/dev/null 2>&1 || fail "landscape at ratio 1"
boxes_on_page "$data/vysledne_pdf.pdf" 12 || fail "landscape boxes"

# Boxes that pdf.ini puts off the page of its orientation are refused, naming the file, the
# section and the value: here the template's portrait positions with landscape stored.
sed -i 's/^itemindex=0/itemindex=1/' "$data/pdf.ini"
if "$exe" pdf "$home/map.png" >/dev/null 2>"$home/err"; then fail "boxes off the page accepted"; fi
grep -qF "$data/pdf.ini: in section [number_first_right] the value top=28 " "$home/err" ||
    fail "message for boxes off the page: $(cat "$home/err")"

# The orientation of pdf.ini is the command line's too; --portrait overrides it.
sed -i 's/^top=28$/top=19/' "$data/pdf.ini"
"$exe" pdf "$home/map.png" >/dev/null 2>&1 || fail "stored landscape"
pdfinfo "$data/vysledne_pdf.pdf" | grep -q "842 x 596" || fail "stored landscape page size"
"$exe" pdf "$home/map.png" --portrait >/dev/null 2>&1 || fail "--portrait"
pdfinfo "$data/vysledne_pdf.pdf" | grep -q "596 x 842" || fail "--portrait page size"
boxes_on_page "$data/vysledne_pdf.pdf" 4 || fail "portrait boxes"
if "$exe" pdf "$home/map.png" --portrait --landscape >/dev/null 2>&1; then
    fail "--portrait with --landscape must be refused"
fi

expect_failure() {  # expect_failure TEXT ARGS...: non-zero exit and TEXT in the message
    local text=$1; shift
    if "$exe" pdf "$@" >/dev/null 2>"$home/err"; then fail "accepted: $*"; fi
    grep -q "$text" "$home/err" || fail "message for $*: $(cat "$home/err")"
}
expect_failure "The field “Ratio - 1 :” must hold a number; it holds “2x”" "$home/map.png" --ratio 2x
expect_failure "overlap" "$home/map.png" --overlap 19
expect_failure "ratio" "$home/map.png" --ratio 0
expect_failure "There is no map file at $home/none.png" "$home/none.png"
expect_failure "scale-bar" "$home/map.png" --distance 3
echo ok
