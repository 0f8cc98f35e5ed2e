#!/usr/bin/env bash
# Usage: cli_without_display.sh LOXERA BUILD_DIR
set -eu
exe=$1
build=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --stop

[[ $("$exe" --version) =~ ^loxera\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version"
"$exe" --help | grep -q "printable atlas" || fail "--help"
if "$exe" no-such-command >/dev/null 2>&1; then fail "an unknown subcommand must fail"; fi

# Installed, the program folder holds the executable and every file it reads beside it, and
# <prefix>/bin/loxera links to it.
prefix=$home/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in loxera jazyk.ini pdf.ini loxera.ENG loxera.FRA loxera.CSY navod.pdf navod_EN.pdf navod_FR.pdf; do
    [[ -f $prefix/lib/loxera/$file ]] || fail "installed $file missing"
done
[[ -L $prefix/bin/loxera ]] || fail "no launcher link"
"$prefix/bin/loxera" --version >/dev/null || fail "the launcher link does not run"

# The desktop's menu entry, its icon and the software-centre description, each valid.
id=org.loxera.Loxera
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[[ -f $prefix/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "icon missing"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate"
for key in 'Name' 'Name\[cs\]' 'Name\[fr\]' 'Comment' 'Comment\[cs\]' 'Comment\[fr\]'; do
    grep -q "^$key=." "$desktop" || fail "$key missing from the desktop file"
done
grep -qx "Exec=loxera" "$desktop" || fail "the menu entry must start loxera"
python3 -c "import sys, xml.etree.ElementTree as E; assert E.parse(sys.argv[1]).getroot().tag.endswith('svg')" \
    "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is not an SVG picture"
grep -q "<release version=\"$("$exe" --version | cut -d' ' -f2)\"" "$metainfo" ||
    fail "the metainfo release is not the program's version"
echo "ok"
