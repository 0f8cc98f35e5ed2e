#!/usr/bin/env bash
# Usage: with-xvfb.sh COMMAND [ARGS...]
# Starts a private Xvfb on the first free display number from 90 up, waits until it answers, runs
# the command with DISPLAY set to it, and stops the server afterwards. The command's exit code is
# returned. A server that starts but never answers within LOXERA_XVFB_WAIT seconds (default 60)
# fails the run: the command would only test a missing display. With LOXERA_WINDOW_MANAGER set
# (openbox), that window manager runs on the server too, and the command starts once it manages
# the screen.
set -u
window_manager="${LOXERA_WINDOW_MANAGER:-}"

# Starts the window manager on display $1 and waits until it manages the screen. An EWMH window
# manager names itself on the root window (_NET_SUPPORTING_WM_CHECK) as soon as it has claimed the
# screen, but sets up its desktops, work area and client lists only afterwards (openbox: a third
# of a second later); a window shown in between is placed and stacked late. The work area is the
# last of these, so it is what the wait is for.
start_window_manager() {
    "$window_manager" >/dev/null 2>&1 &
    wm_pid=$!
    local deadline=$((SECONDS + wait_limit)) root
    while ((SECONDS < deadline)) && kill -0 "$wm_pid" 2>/dev/null; do
        root=$(DISPLAY="$1" xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA 2>/dev/null)
        if grep -q '^_NET_SUPPORTING_WM_CHECK(WINDOW): window id' <<<"$root" &&
            grep -q '^_NET_WORKAREA(CARDINAL) = ' <<<"$root"; then
            return 0
        fi
        sleep 0.05
    done
    if kill -0 "$wm_pid" 2>/dev/null; then
        echo "with-xvfb.sh: $window_manager did not manage $1 within $wait_limit s:" \
            "${root:-no answer from the root window}" >&2
    else
        echo "with-xvfb.sh: $window_manager ended before it managed $1" >&2
    fi
    return 1
}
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
    wm_pid=
    if [[ -n $window_manager ]] && ! DISPLAY=":$n" start_window_manager ":$n"; then
        rc=1
    else
        DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$@"
        rc=$?
    fi
    if [[ -n $wm_pid ]]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    exit $rc
done
echo "with-xvfb.sh: no free display number" >&2
exit 1
