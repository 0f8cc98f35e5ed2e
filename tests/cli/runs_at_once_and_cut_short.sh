#!/usr/bin/env bash
# Usage: runs_at_once_and_cut_short.sh LOXERA
# Two runs of the same user at once never mix their files: two Word exports of two maps, started
# together a few times, each give exactly the document the map gives alone. Runs cut short leave
# nothing behind: SIGINT and SIGTERM, sent once the run has made its first page (or block), end
# it with exit code 128 + the signal and a message, its scratch files removed; what SIGKILL
# leaves, the next run removes, but never the files of a run that is still working. The windows
# end on SIGTERM as well.
set -u
exe=$1
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
# shellcheck source=SCRIPTDIR/../support/prologue.sh
source "$(dirname "$0")/../support/prologue.sh" --count

export TMPDIR=$home/tmp
data=$XDG_DATA_HOME/Loxera
mkdir -p "$data" "$TMPDIR" "$home/tiles"
printf '[nastaveni]\njazyk=1\n' >"$data/nastaveni.ini"  # English
writer="$(dirname "$0")/write_png.py"

# What a document holds: its text and every picture, byte for byte.
signature() {
    python3 - "$1" <<'PY'
import hashlib, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in sorted(n for n in z.namelist() if n.startswith("word/")):
        print(name, hashlib.sha256(z.read(name)).hexdigest())
PY
}

# ---- two Word exports at once ----
python3 "$writer" "$home/red.png" 2300 3100 0
python3 "$writer" "$home/blue.png" 2300 3100 255
for map in red blue; do
    doc=$("$exe" word "$home/$map.png" 2>"$home/err") || fail "word $map alone: $(cat "$home/err")"
    signature "$doc" >"$home/$map.alone"
    rm -f "$doc"
done
cmp -s "$home/red.alone" "$home/blue.alone" && fail "the two maps give the same document"
for trial in 1 2 3 4; do
    "$exe" word "$home/red.png" >"$home/red.out" 2>"$home/red.err" &
    red=$!
    "$exe" word "$home/blue.png" >"$home/blue.out" 2>"$home/blue.err" &
    blue=$!
    wait $red || fail "trial $trial, red: $(cat "$home/red.err")"
    wait $blue || fail "trial $trial, blue: $(cat "$home/blue.err")"
    for map in red blue; do
        doc=$(cat "$home/$map.out")
        if [[ ! -f $doc ]]; then
            fail "trial $trial: no $map document"
            continue
        fi
        signature "$doc" | cmp -s - "$home/$map.alone" ||
            fail "trial $trial: the $map document is not the one the map gives alone"
    done
    rm -f "$data"/*.docx
done

# ---- runs cut short ----
python3 "$writer" "$home/map.png" 6000 8000
python3 "$writer" "$home/tile.png" 1000 800
for column in 1 2 3 4 5 6; do
    for row in 1 2 3 4 5 6; do cp "$home/tile.png" "$home/tiles/col-${column}_row$row.png"; done
done

# The scratch files and folders of the runs, and the results they would publish.
leftovers() {
    find "$data" "$TMPDIR" -mindepth 1 -maxdepth 1 \( -name '.loxera-*' -o -name '.*.tmp' \
        -o -name '*.docx' -o -name '*.pdf' -o -name 'Velunor*.png' \) | sort
}

# started COMMAND...: starts the run in the background; `run` is its process id.
started() {
    "$exe" "$@" --threads 1 >"$home/out" 2>"$home/err" &
    run=$!
}

# reached_first_step KIND: waits until the run has made its first page (word, pdf) or written
# the first block of the map (merge), or has ended. The point is where a user would stop it.
reached_first_step() {
    local pattern
    case $1 in
        word) pattern="$TMPDIR/.loxera-docx-$run-*/image1.png" ;;
        pdf) pattern="$data/.loxera-spool-$run-*" ;;
        merge) pattern="$data/.loxera-Velunor.png-$run-*" ;;
    esac
    for _ in $(seq 3000); do
        for file in $pattern; do [[ -s $file ]] && return 0; done
        kill -0 "$run" 2>/dev/null || return 1
        sleep 0.02
    done
    return 1
}

for kind in word pdf merge; do
    case $kind in
        word | pdf) args=("$kind" "$home/map.png") ;;
        merge) args=(merge --rows 6 --cols 6 --images "$home/tiles") ;;
    esac
    for signal in INT TERM; do
        started "${args[@]}"
        if ! reached_first_step "$kind"; then
            fail "$kind ended before its first step: $(cat "$home/err")"
            continue
        fi
        kill -s "$signal" "$run"
        wait "$run" 2>/dev/null
        code=$?
        number=$(kill -l "$signal")
        ((code == 128 + number)) || fail "$kind, SIG$signal: exit code $code"
        grep -q "Interrupted (SIG$signal)" "$home/err" || fail "$kind, SIG$signal: $(cat "$home/err")"
        [[ -z $(leftovers) ]] || fail "$kind, SIG$signal left: $(leftovers)"
    done

    # Killed outright: its files stay until the next run, which removes them but not those of a
    # run that works meanwhile.
    started "${args[@]}"
    reached_first_step "$kind" || fail "$kind ended before its first step: $(cat "$home/err")"
    kill -s KILL "$run"
    wait "$run" 2>/dev/null
    killed=$(leftovers)
    [[ -n $killed ]] || fail "$kind, SIGKILL: no scratch file to clean up; the test saw no run"
    started word "$home/map.png"
    live=$run
    reached_first_step word || fail "the live word run ended early: $(cat "$home/err")"
    live_scratch=$(leftovers | grep -e "-$live-")
    "$exe" pdf "$home/none.png" >/dev/null 2>&1
    now=$(leftovers)
    for file in $killed; do
        [[ $now == *"$file"* ]] && fail "$kind, SIGKILL: $file was not removed by the next run"
    done
    for file in $live_scratch; do
        [[ $now == *"$file"* ]] || fail "the next run removed $file of a live run"
    done
    wait "$live" || fail "the live word run failed: $(cat "$home/err")"
    rm -f "$data"/*.docx
    [[ -z $(leftovers) ]] || fail "after $kind, SIGKILL: $(leftovers)"
done

# The windows end on SIGTERM too, with the message and without asking anything. They are up once
# they have removed what a dead run left.
true &
dead=$!
wait $dead
mkdir "$data/.loxera-word-$dead-1"
"$exe" >/dev/null 2>"$home/err" &
run=$!
for _ in $(seq 1500); do
    [[ -e $data/.loxera-word-$dead-1 ]] || break
    sleep 0.02
done
[[ -e $data/.loxera-word-$dead-1 ]] && fail "the windows did not remove what a dead run left"
kill -s TERM "$run"
wait "$run" 2>/dev/null
code=$?
((code == 143)) || fail "the windows on SIGTERM: exit code $code"
grep -q "Interrupted (SIGTERM)" "$home/err" || fail "the windows on SIGTERM: $(cat "$home/err")"

exit_if_failed "check(s)"
echo ok
