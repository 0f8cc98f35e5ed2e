#!/usr/bin/env bash
# Usage: with-xvfb.sh COMMAND [ARGS...]
# Starts a private Xvfb on the first free display number, waits until it answers, runs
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
# The server takes the first display number nobody holds and says which (-displayfd): chosen here
# from the lock files instead, two runs starting together could both see a number free, and the
# one whose server lost it would then drive the other's screen.
display_file=$(mktemp)
trap 'rm -f "$display_file"' EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + wait_limit))
n=
while ((SECONDS < deadline)) && kill -0 "$xvfb_pid" 2>/dev/null; do
    # The number is complete once its line is (read fails before the newline).
    if read -r written <"$display_file" && [[ $written =~ ^[0-9]+$ ]] &&
        xdpyinfo -display ":$written" >/dev/null 2>&1; then
        n=$written
        break
    fi
    sleep 0.05
done
if [[ -z $n ]]; then
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        echo "with-xvfb.sh: Xvfb did not answer within $wait_limit s" >&2
    else
        echo "with-xvfb.sh: Xvfb ended before it answered (no free display number?)" >&2
    fi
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
