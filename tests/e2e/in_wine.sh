#!/usr/bin/env bash
# Usage: in_wine.sh PREFIX COMMAND [ARGS...], on a display (with-xvfb.sh gives one).
# Runs COMMAND (`wine PROGRAM.exe ...`, or a script that runs wine) with wine set up for the
# Windows build's programs, and returns its exit code:
#   WINEPREFIX=PREFIX, made on first use (wineboot, about 12 s) with a home folder of its own
#     beside it (PREFIX.home), so that wine's links to the user's folders (Desktop, Documents)
#     point there and not into the user's home; two runs on one prefix wait for each other;
#   WINEDEBUG=-all; no Mono or Gecko (nothing asks to install them);
#   QT_QPA_PLATFORM unset: with-xvfb.sh sets xcb, which the Windows Qt does not have.
# Afterwards the prefix's wine server stops, and every Windows process left in the prefix with it.
set -u
prefix=$1
shift
mkdir -p "$prefix" || exit 1
prefix=$(cd "$prefix" && pwd)
exec 9>"$prefix.lock"
flock 9

export WINEPREFIX=$prefix HOME=$prefix.home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM

if [[ ! -f $prefix/.loxera-ready ]]; then
    rm -rf "$prefix" "$HOME"
    mkdir -p "$prefix" "$HOME"
    if ! wineboot -i >"$prefix.wineboot.log" 2>&1 || ! wineserver -w; then
        echo "in_wine.sh: wineboot could not make the prefix $prefix:" \
            "$(tail -5 "$prefix.wineboot.log")" >&2
        exit 1
    fi
    touch "$prefix/.loxera-ready"
fi

"$@"
rc=$?
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
exit $rc
