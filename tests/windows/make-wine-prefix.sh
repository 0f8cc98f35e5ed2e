#!/usr/bin/env bash
# Makes the wine prefix the Windows build's tests run in (its folder is the argument), once: a new
# prefix takes wine some ten seconds, later starts reuse it. The fonts of this machine that the
# exports use are copied into its Fonts folder, so that a PDF made under wine uses the same files
# as one made on Linux.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all
if [[ ! -f $prefix/.loxera-ready ]]; then
    rm -rf "$prefix"
    # Without a display wine still makes the prefix; its dialogs (Mono, Gecko) are turned off by
    # WINEDLLOVERRIDES.
    wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.loxera-ready"
fi
fonts=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts"
for font in /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf; do
    [[ -f $font ]] && cp -u "$font" "$fonts/"
done
echo "wine prefix ready: $prefix"
