#!/usr/bin/env bash
# Usage: manuals.sh PROGRAM_FOLDER MANUAL_SOURCES
# Each built manual is a sound PDF of A4 pages, in its own language, that holds every picture its
# Markdown source names.
set -eu
bin=$1
sources=$2
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --stop

check() {  # PDF SOURCE.md WORDS...
    local pdf=$bin/$1 source=$sources/$2
    shift 2
    [[ -f $pdf ]] || fail "$pdf was not built"
    qpdf --check "$pdf" >/dev/null || fail "$pdf: qpdf --check"
    pdfinfo "$pdf" | grep -q "Page size: *595.* x 842" || fail "$pdf: not A4"
    local pages
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
    ((pages >= 5)) || fail "$pdf: only $pages pages"
    local text
    text=$(pdftotext "$pdf" -)
    for word in "$@"; do
        grep -qF "$word" <<<"$text" || fail "$pdf lacks \"$word\""
    done
    # Every picture of the source, counted by its reference, is in the PDF.
    local named images
    named=$(grep -o '!\[[^]]*\]([^)]*)' "$source" | wc -l)
    images=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
    ((named >= 6 && images >= named)) || fail "$pdf: $images pictures for $named in $2"
}

check navod.pdf navod.cs.md "Snímaná oblast" "okno STOP" "Kalibrace měřítka" "Příkazový řádek" \
    "Když něco nejde"
check navod_EN.pdf navod.en.md "The capture area" "the STOP window" "Calibrating the scale bar" \
    "The command line" "When something goes wrong"
check navod_FR.pdf navod.fr.md "La zone capturée" "la fenêtre STOP" "L'étalonnage de l'échelle" \
    "La ligne de commande" "En cas de problème"
echo ok
