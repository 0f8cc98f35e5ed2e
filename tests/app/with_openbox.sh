#!/usr/bin/env bash
# Usage: with_openbox.sh COMMAND [ARGS...]
# Runs the command on the X display in $DISPLAY with openbox managing its windows: starts
# openbox, waits until it has taken the screen (the root window names its supporting window),
# runs the command and stops openbox again. The command's exit code is returned; an openbox that
# does not take the screen within 30 seconds fails the run, which would otherwise test a bare
# server.
set -u
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if ((SECONDS >= deadline)) || ! kill -0 "$openbox_pid" 2>/dev/null; then
        echo "with_openbox.sh: openbox did not take the display $DISPLAY" >&2
        kill "$openbox_pid" 2>/dev/null
        wait "$openbox_pid" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
"$@"
rc=$?
kill "$openbox_pid" 2>/dev/null
wait "$openbox_pid" 2>/dev/null
exit $rc
