#!/usr/bin/env bash
# Usage: with-xvfb.sh COMMAND [ARGS...]
# Starts a private Xvfb on the first free display number from 90 up, waits until it answers, runs
# the command with DISPLAY set to it, and stops the server afterwards. The command's exit code is
# returned. A server that starts but never answers within LOXERA_XVFB_WAIT seconds (default 60)
# fails the run: the command would only test a missing display.
set -u
screen="${LOXERA_XVFB_SCREEN:-1920x1080x24}"
wait_limit="${LOXERA_XVFB_WAIT:-60}"
for n in $(seq 90 190); do
    [[ -e /tmp/.X${n}-lock || -e /tmp/.X11-unix/X${n} ]] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    answered=no
    deadline=$((SECONDS + wait_limit))
    while ((SECONDS < deadline)) && kill -0 "$xvfb_pid" 2>/dev/null; do
        if xdpyinfo -display ":$n" >/dev/null 2>&1; then
            answered=yes
            break
        fi
        sleep 0.05
    done
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        continue  # another server took the number first
    fi
    if [[ $answered != yes ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        echo "with-xvfb.sh: Xvfb on :$n did not answer within $wait_limit s" >&2
        exit 1
    fi
    DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$@"
    rc=$?
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    exit $rc
done
echo "with-xvfb.sh: no free display number" >&2
exit 1
