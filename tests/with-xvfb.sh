#!/usr/bin/env bash
# Usage: with-xvfb.sh COMMAND [ARGS...]
# Starts a private Xvfb on the first free display number from 90 up, runs the command with DISPLAY
# set to it, and stops the server afterwards. The command's exit code is returned.
set -u
screen="${LOXERA_XVFB_SCREEN:-1920x1080x24}"
for n in $(seq 90 190); do
    [[ -e /tmp/.X${n}-lock || -e /tmp/.X11-unix/X${n} ]] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        if xdpyinfo -display ":$n" >/dev/null 2>&1; then
            break
        fi
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        continue  # another server took the number first
    fi
    DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$@"
    rc=$?
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    exit $rc
done
echo "with-xvfb.sh: no free display number" >&2
exit 1
