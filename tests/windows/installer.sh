#!/usr/bin/env bash
# Usage: installer.sh SETUP_EXE
# The installer under wine, silent (/S) as a user without administrator rights: the program lands
# in %LOCALAPPDATA%\Programs\Loxera with a Start menu entry, prints its version and exports a PDF
# from the installed folder; the uninstaller removes the program and its entry and leaves the
# user's data folder.
set -eu
setup=$1
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --count

unix_of() { winepath -u "$(wine cmd /c "echo $1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
programs=$(unix_of '%LOCALAPPDATA%')/Programs/Loxera
menu=$(unix_of '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/Loxera
data=$(unix_of '%APPDATA%')/Loxera
rm -rf "$programs" "$menu" "$data"
at_exit rm -rf "$programs" "$menu" "$data"

wine "$setup" /S || fail "the installer failed"
wineserver -w
[[ -f $programs/loxera.exe ]] || fail "no loxera.exe in $programs"
[[ -f $menu/Loxera.lnk ]] || fail "no Start menu entry in $menu"
for file in jazyk.ini pdf.ini loxera.ENG navod.pdf Qt6Core.dll platforms/qwindows.dll; do
    [[ -f $programs/$file ]] || fail "the installation lacks $file"
done

version=$(wine "$programs/loxera.exe" --version 2>&1 | tr -d '\r')
[[ $version == "loxera "* ]] || fail "--version printed: $version"

python3 "$(dirname "$0")/../cli/write_png.py" "$home/map.png" 1100 800
mkdir -p "$data"
printf '[nastaveni]\r\njazyk=1\r\n' >"$data/nastaveni.ini"
out=$(wine "$programs/loxera.exe" pdf "$(winepath -w "$home/map.png")" 2>"$home/err" | tr -d '\r') ||
    fail "the installed program's PDF export: $(cat "$home/err")"
[[ -f $(winepath -u "$out" 2>/dev/null) ]] || fail "no atlas at the printed path $out"

wine "$programs/uninstall.exe" /S || fail "the uninstaller failed"
wineserver -w
sleep 2  # the uninstaller finishes from a copy of itself in the temporary folder
[[ ! -e $programs ]] || fail "the uninstaller left $(find "$programs" | head -n 5)"
[[ ! -e $menu ]] || fail "the uninstaller left the Start menu entry"
[[ -f $data/nastaveni.ini ]] || fail "the uninstaller removed the user's settings"

exit_if_failed "checks of the installer"
echo "the installer installs, the installed program works, the uninstaller removes it"
