#!/usr/bin/env bash
# Usage: bad_input.sh LOXERA
# Every subcommand with bad values, files and folders, from a table. Each case must end with a
# non-zero exit code (not a signal), within a minute, with exactly one message on standard error
# that contains the expected text, and without leaving any file behind.
set -u
exe=$1
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --count

ro=$home/read-only
full_tmp=$home/full-tmp
unmount() { mountpoint -q "$1" 2>/dev/null && umount "$1"; }
at_exit unmount "$ro"
at_exit unmount "$full_tmp"
data=$XDG_DATA_HOME/Loxera
out=$home/out
mkdir -p "$data" "$out" "$home/tiles" "$home/fake-tiles" "$ro"
settings() {  # settings LANGUAGE_INDEX [OUTPUT_FOLDER]
    printf '[nastaveni]\njazyk=%s\nvystupni_adresar=%s\n' "$1" "${2:-}" >"$data/nastaveni.ini"
}

# One real tile and a map; a tile and a map that are text; a pipe that would block a reader.
python3 "$(dirname "$0")/write_png.py" "$home/tiles/col-1_row1.png" 40 30
map=$home/tiles/col-1_row1.png
echo "not an image" >"$home/fake-tiles/col-1_row1.png"
echo "not an image" >"$home/text.png"
mkfifo "$home/pipe.png"
touch "$home/a-file"
# Tiles with a pipe, a socket, a folder or a header of 2^31 - 1 x 1 pixels in a tile's place, and
# a grid of four tiles that counts of 10000 x 10000 go far beyond.
mkdir -p "$home/fifo-tiles" "$home/socket-tiles" "$home/folder-tiles/col-1_row1.png" \
    "$home/odd-tiles/col-1_row2.png" "$home/grid-tiles" "$home/wide-tiles"
mkfifo "$home/fifo-tiles/col-1_row1.png" "$home/odd-tiles/col-2_row1.png"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
    "$home/socket-tiles/col-1_row1.png"
cp "$map" "$home/odd-tiles/col-1_row1.png"
for tile in col-1_row1 col-1_row2 col-2_row1 col-2_row2; do cp "$map" "$home/grid-tiles/$tile.png"; done
python3 - "$home/wide-tiles/col-1_row1.png" <<'EOF_PNG'
import struct, sys, zlib
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
header = struct.pack(">IIBBBBB", 2**31 - 1, 1, 8, 2, 0, 0, 0)
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", b"x") + chunk(b"IEND", b""))
EOF_PNG
# A read-only file system for the output, where the machine lets us mount one (tests run as root).
can_mount=no
if mount -t tmpfs -o size=1m,ro tmpfs "$ro" 2>/dev/null; then can_mount=yes; fi

# run_case LANGUAGE EXPECTED-TEXT SUBCOMMAND ARGS...
run_case() {
    local language=$1 expected=$2
    shift 2
    settings "$language" "${output_folder:-}"
    local before after code
    before=$(find "$home" -path "$ro" -prune -o -print | sort)
    timeout 60 "$exe" "$@" >"$home/stdout" 2>"$home/stderr"
    code=$?
    after=$(find "$home" -path "$ro" -prune -o -print | grep -v -e '/stdout$' -e '/stderr$' | sort)
    before=$(grep -v -e '/stdout$' -e '/stderr$' <<<"$before")
    local what="loxera $*"
    if ((code == 124)); then fail "$what: hangs"; return; fi
    if ((code == 0)); then fail "$what: accepted"; return; fi
    if ((code >= 128)); then fail "$what: killed by signal $((code - 128))"; return; fi
    # The questions the command line answers itself are echoed with the answer; besides them
    # there must be exactly one message.
    if [[ $(grep -v -e ' \[yes\]$' -e ' \[no\]$' "$home/stderr" | grep -c .) != 1 ]]; then
        fail "$what: one message expected, got: $(cat "$home/stderr")"
    fi
    grep -qF -- "$expected" "$home/stderr" || fail "$what: expected '$expected', got: $(cat "$home/stderr")"
    [[ $before == "$after" ]] || fail "$what: files changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]')"
    [[ -s $home/stdout ]] && fail "$what: printed a result: $(cat "$home/stdout")"
    return 0
}

# The first run makes the data folder and its files; the cases compare with what is there then.
settings 1
"$exe" pdf "$home/none.png" >/dev/null 2>&1

# Language 1 is English, 0 Czech, 2 French.
output_folder=
while IFS='|' read -r language expected args; do
    [[ -z $language || $language == \#* ]] && continue
    eval "set -- $args"
    run_case "$language" "$expected" "$@"
done <<EOF_CASES
# merge: missing, malformed, negative, zero, huge and non-numeric values
1|--rows is required|merge --cols 1
1|--rows|merge --rows abc --cols 1
1|--rows|merge --rows -1 --cols 1
1|--cols|merge --rows 1 --cols 0
1|--rows|merge --rows 99999999999999999999 --cols 1
1|--cols|merge --rows 1 --cols 1.5
1|--direction|merge --rows 1 --cols 1 --direction sideways
0|Chybný příkazový řádek|merge --rows x --cols 1
2|Ligne de commande incorrecte|merge --rows x --cols 1
# merge: missing tiles, a tile that is no image, a file in place of a folder
1|$home/empty/col-1_row1.png|merge --rows 1 --cols 1 --images "$home/empty"
1|$home/fake-tiles/col-1_row1.png|merge --rows 1 --cols 1 --images "$home/fake-tiles" --output "$out"
1|$home/a-file/col-1_row1.png|merge --rows 1 --cols 1 --images "$home/a-file" --output "$out"
1|$home/tiles/col-2_row1.png|merge --rows 1 --cols 2 --images "$home/tiles" --output "$out"
# merge: a pipe, a socket or a folder in a tile's place, first or later; a damaged huge header
1|$home/fifo-tiles/col-1_row1.png is not an ordinary file|merge --rows 1 --cols 1 --images "$home/fifo-tiles" --output "$out"
0|$home/odd-tiles/col-2_row1.png není obyčejný soubor|merge --rows 1 --cols 2 --direction down-right --images "$home/odd-tiles" --output "$out"
1|$home/socket-tiles/col-1_row1.png is not an ordinary file|merge --rows 1 --cols 1 --images "$home/socket-tiles" --output "$out"
2|$home/folder-tiles/col-1_row1.png est un dossier, pas un fichier image|merge --rows 1 --cols 1 --images "$home/folder-tiles" --output "$out"
1|$home/odd-tiles/col-1_row2.png is a folder, not an image file|merge --rows 2 --cols 1 --direction down-right --images "$home/odd-tiles" --output "$out"
1|$home/wide-tiles/col-1_row1.png is damaged: its 58 bytes cannot hold the 2147483647 x 1 pixels|merge --rows 1 --cols 1 --images "$home/wide-tiles" --output "$out"
# merge: counts far beyond the four tiles there name the first missing one
1|The tile $home/grid-tiles/col-10000_row10000.png is missing|merge --rows 10000 --cols 10000 --images "$home/grid-tiles" --output "$out"
0|Chybí obrázek $home/grid-tiles/col-1_row3.png|merge --rows 20000 --cols 20000 --direction down-right --images "$home/grid-tiles" --output "$out"
# merge: an output folder that cannot be written
1|Not a directory|merge --rows 1 --cols 1 --images "$home/tiles" --output "$home/a-file"
1|No such file or directory|merge --rows 1 --cols 1 --images "$home/tiles" --output "$home/none/deeper"
# pdf: bad numbers, named by their option where one option is at fault
1|--ratio: The field “Ratio - 1 :” must hold a number; it holds “2x”.|pdf "$map" --ratio 2x
0|Pole „Poměr - 1 :“ musí obsahovat číslo, obsahuje „2x“.|pdf "$map" --ratio 2x
2|Le champ « Recouvr. (cm) » doit contenir un nombre ; il contient «  »|pdf "$map" --overlap ""
1|The field “Ratio - 1 :” must hold a number; it holds “”.|pdf "$map" --ratio ""
1|--ratio: The ratio must be a number greater than 0|pdf "$map" --ratio 0
1|The ratio must be a number greater than 0|pdf "$map" --ratio -2
1|The overlap is not smaller|pdf "$map" --overlap 19
1|The overlap of|pdf "$map" --overlap 1e300
1|out of range|pdf "$map" --overlap -1e300
1|The page windows are too large|pdf "$map" --ratio 1e12 --overlap 0
1|--scale-bar|pdf "$map" --scale-bar 0
1|--scale-bar|pdf "$map" --scale-bar abc
1|--scale-bar|pdf "$map" --scale-bar 99999999999
1|--scale-bar|pdf "$map" --distance 3
1|The scale distance (the field after “=” in the Scale group) must be a number; it holds “abc”.|pdf "$map" --scale-bar 185 --distance abc
0|Vzdálenost měřítka (pole za „=“ ve skupině Měřítko) musí být číslo, obsahuje „abc“.|pdf "$map" --scale-bar 185 --distance abc
# pdf: values that make no sense: a bar for no distance or longer than the page, a unit the page
# font cannot draw, a negative overlap whose gaps leave the whole map out
1|--distance: The scale distance (the field after “=” in the Scale group) must be a number greater than 0; it holds “0”.|pdf "$map" --scale-bar 185 --distance 0
2|doit être un nombre supérieur à 0 ; il contient « -5 »|pdf "$map" --scale-bar 185 --distance -5
1|The scale bar of 1073741824 pixels is longer than the printable width of the page (19 cm): at these settings it can be at most 1074 pixels.|pdf "$map" --scale-bar 1073741824
0|při tomto nastavení může mít nejvýše 537 pixelů|pdf "$map" --scale-bar 538 --ratio 1
1|The unit “km漢字” holds characters that the page font|pdf "$map" --scale-bar 185 --unit km漢字
1|--overlap: With an overlap of -5 cm no part of the map lies on a page|pdf "$map" --overlap -5
# pdf: missing, unreadable and wrong files
1|There is no map file at $home/none.png|pdf "$home/none.png"
0|Soubor mapy $home/none.png neexistuje|pdf "$home/none.png"
2|Il n'y a pas de fichier de carte à $home/none.png|pdf "$home/none.png"
1|is not a PNG, BMP or JPEG image|pdf "$home/text.png"
1|a folder, not an image file|pdf "$home/tiles"
1|not an ordinary file|pdf "$home/pipe.png"
1|/dev/null is not an ordinary file|pdf /dev/null
0|nemůže obsahovat 2147483647 x 1 pixelů|pdf "$home/wide-tiles/col-1_row1.png"
# word: a missing map is named once, by the path typed
1|There is no map file at $home/none.png|word "$home/none.png"
2|Il n'y a pas de fichier de carte à $home/none.png|word "$home/none.png"
# word: values that make no sense are refused, naming the option, before any document is written
1|--margin: The field “Word margin” must be 0 cm or more; it holds -1.|word "$map" --margin -1
0|--margin: Pole „Okraj Word“ musí být 0 cm nebo více, obsahuje -0,5.|word "$map" --margin -0,5
1|--margin: The margins (10.5 cm and 10.5 cm) leave no printable width on a page 21 cm wide.|word "$map" --margin 10.5
1|--distance: The scale distance (the field after “=” in the Scale group) must be a number greater than 0; it holds “0”.|word "$map" --scale-bar 185 --distance 0
2|--distance: La distance de l'échelle|word "$map" --scale-bar 185 --distance -5
1|--scale-bar: The scale bar of 1048576 pixels is longer than the printable width of the page (18 cm): at these settings it can be at most 505 pixels.|word "$map" --scale-bar 1048576
1|--unit: The unit “km漢字” holds characters that the page font|word "$map" --scale-bar 185 --unit km漢字
1|--overlap: With an overlap of -5 cm no part of the map lies on a page|word "$map" --overlap -5
# capture: bad values are refused before any screen is touched
1|--area|capture --area 1,2,3 --up 1 --left 1
1|--up is required|capture --area 0,0,10,10 --left 1
1|--direction|capture --area 0,0,10,10 --up 1 --left 1 --direction sideways
# an unknown subcommand (without any, the window opens)
1|A subcommand is required|no-such-command
EOF_CASES

# pdf.ini with margins that make no sense, the user's own file named also when the pages are
# turned for the other orientation.
cp "$data/pdf.ini" "$home/pdf.ini.kept"
while IFS='|' read -r language expected setting args; do
    [[ -z $language || $language == \#* ]] && continue
    cp "$home/pdf.ini.kept" "$data/pdf.ini"
    sed -i "s/^${setting%%=*}=.*/$setting/" "$data/pdf.ini"
    eval "set -- $args"
    run_case "$language" "$expected" "$@"
done <<EOF_PDF_INI
1|$data/pdf.ini: in section [page] the value margin-left=-5 is a negative margin|margin-left=-5|pdf "$map"
2|$data/pdf.ini : dans la section [page], la valeur margin-top=-0,5 est une marge négative|margin-top=-0,5|pdf "$map" --landscape
1|The margins (20 cm and 1 cm) leave no printable width on a page 21 cm wide.|margin-left=20|pdf "$map"
0|Okraje (1 cm a 28.7 cm) nenechávají na stránce vysoké 29.7 cm žádnou výšku pro tisk.|margin-bottom=28.7|pdf "$map"
EOF_PDF_INI
cp "$home/pdf.ini.kept" "$data/pdf.ini"

# word: a map cut short, and temporary folders that cannot take the work: no document, and the
# message names the cause in the user's language.
python3 "$(dirname "$0")/write_png.py" "$home/whole.png" 600 400
head -c 20000 "$home/whole.png" >"$home/cut.png"
run_case 1 "The image $home/cut.png cannot be read or written: damaged PNG file (the file ends too early)." word "$home/cut.png"
TMPDIR=$home/no-tmp run_case 0 "Dočasná složka $home/no-tmp (proměnná TMPDIR) neexistuje nebo to není složka." word "$map"
if [[ $can_mount == yes ]]; then
    TMPDIR=$ro run_case 2 "Impossible de créer un dossier de travail dans $ro : le système de fichiers est en lecture seule." word "$map"
    mkdir "$full_tmp"
    mount -t tmpfs -o size=64k tmpfs "$full_tmp"
    dd if=/dev/zero of="$full_tmp/fill" bs=4k 2>/dev/null
    TMPDIR=$full_tmp run_case 1 "The picture of page 2 of the document cannot be stored in the temporary folder $full_tmp: No space left on device. No document was written." word "$home/whole.png"
fi

# The output folder of the settings is a file, then a read-only file system.
output_folder=$home/a-file/
run_case 1 "$home/a-file" pdf "$map"
if [[ $can_mount == yes ]]; then
    output_folder=$ro/
    run_case 1 "Read-only file system" pdf "$map"
    run_case 2 "Impossible d'écrire le fichier" merge --rows 1 --cols 1 --images "$home/tiles" --output "$ro"
    run_case 1 "Read-only file system" merge --rows 1 --cols 1 --images "$home/tiles" --output "$ro"
else
    echo "note: no read-only file system could be mounted; those cases were not run" >&2
fi

exit_if_failed "case(s)"
echo ok
