#!/usr/bin/env bash
# Usage: debian_package.sh BUILD_DIR
# Makes the package with `cpack -G DEB`, checks its control fields and file list with dpkg-deb,
# unpacks it into a scratch root and runs the program from there without a display.
set -eu
build=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --stop

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$home/out" >"$home/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$home/cpack.log")"
debs=("$home"/out/loxera_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "expected one loxera_*.deb, got ${debs[*]}"
deb=${debs[0]}

# Control fields: the version of the program, and dependencies that name the Qt, image and
# font packages, the desktop tools, and the certificate authorities the update check trusts
# (no library link pulls them in), each of them a package that exists here.
version=$("$build/bin/loxera" --version | cut -d' ' -f2)
[[ $(dpkg-deb -f "$deb" Package) == loxera ]] || fail "Package field"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "Version field"
[[ $(dpkg-deb -f "$deb" Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "Maintainer field"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libpng16-16 libjpeg62-turbo libfreetype6 libfontconfig1 \
    libxtst6 libcurl4 fonts-liberation fonts-dejavu-core xdg-utils qt6-translations-l10n \
    ca-certificates; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
tr ',' '\n' <<<"$depends" | sed 's/[(|].*//; s/ //g' | while read -r package; do
    apt-cache show "$package" >/dev/null 2>&1 || fail "no such package: $package"
done

# File list: the program with its files, the launcher link, the desktop files.
dpkg-deb -c "$deb" | awk '{print $6}' >"$home/files"
for path in ./usr/lib/loxera/loxera ./usr/lib/loxera/jazyk.ini ./usr/lib/loxera/pdf.ini \
    ./usr/lib/loxera/loxera.ENG ./usr/lib/loxera/loxera.FRA ./usr/lib/loxera/loxera.CSY \
    ./usr/lib/loxera/navod.pdf ./usr/lib/loxera/navod_EN.pdf ./usr/lib/loxera/navod_FR.pdf \
    ./usr/bin/loxera ./usr/share/applications/org.loxera.Loxera.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.loxera.Loxera.svg \
    ./usr/share/metainfo/org.loxera.Loxera.metainfo.xml; do
    grep -qx "$path" "$home/files" || fail "$path not in the package"
done
if grep -q "^./usr/local\|tests\|bench" "$home/files"; then
    fail "the package holds files it should not: $(grep "^./usr/local\|tests\|bench" "$home/files")"
fi

# Unpacked, /usr/bin/loxera runs, and the program finds its own files: the pdf.ini template it
# seeds into a fresh data folder, and the message catalogue it asks its question from.
root=$home/root
dpkg-deb -x "$deb" "$root"
[[ $(readlink "$root/usr/bin/loxera") == ../lib/loxera/loxera ]] || fail "launcher link target"
[[ $("$root/usr/bin/loxera" --version) == "loxera $version" ]] || fail "--version"
python3 - "$home/map.png" <<'PY'
import struct, sys, zlib
w, h = 300, 200
rows = b"".join(b"\0" + b"".join(bytes((x % 256, y % 256, 90)) for x in range(w)) for y in range(h))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
atlas=$("$root/usr/bin/loxera" pdf "$home/map.png" 2>"$home/err") || fail "pdf: $(cat "$home/err")"
cmp -s "$root/usr/lib/loxera/pdf.ini" "$XDG_DATA_HOME/Loxera/pdf.ini" ||
    fail "the data folder was not seeded from the packaged pdf.ini"
grep -q "Takto bude mapa rozdělena na stránky" "$home/err" ||
    fail "the packaged message catalogue was not read: $(cat "$home/err")"
qpdf --check "$atlas" >/dev/null || fail "the atlas is not a sound PDF"
echo ok
