# shellcheck shell=bash
# The common start of the shell tests. A test sources it right after its `set` line:
#
#   source "$(dirname "$0")/../support/prologue.sh" --stop | --count
#
# (the option is required: `source` without arguments would hand the script's own on) and then
# has:
#   fail MESSAGE...     prints "FAIL: MESSAGE..." on standard error. With --stop it ends the
#                       script there with status 1. With --count it adds one to $failures and
#                       returns 0, so the script checks on and ends with exit_if_failed.
#   exit_if_failed WHAT (with --count) after the last check: when any failed, prints
#                       "<failures> WHAT failed" on standard error and exits with status 1.
#   $home               a fresh private folder, exported as HOME, with XDG_DATA_HOME=$home/data
#                       exported too (not made: the program makes its data folder as on a first
#                       start). The program never sees the user's own settings or files.
#   at_exit COMMAND [ARGUMENT...]
#                       adds a clean-up step for what the script starts or mounts itself (a
#                       viewer, a tmpfs under $home): COMMAND (a command or one of the script's
#                       functions) runs with the ARGUMENTs as they are now when the script exits,
#                       however it exits. Steps run last added first, each one even when an
#                       earlier one failed, and then $home is removed. Add a step once what it
#                       cleans up exists, or make it hold when that was never started.
# The script's own exit status is kept.

case ${1:-} in
    --stop) prologue_counts=no ;;
    --count) prologue_counts=yes ;;
    *)
        echo "prologue.sh: --stop or --count expected, not '${1:-}'" >&2
        exit 2
        ;;
esac

failures=0
if [[ $prologue_counts == yes ]]; then
    fail() {
        echo "FAIL: $*" >&2
        failures=$((failures + 1))
    }
else
    fail() {
        echo "FAIL: $*" >&2
        exit 1
    }
fi

exit_if_failed() {
    if ((failures > 0)); then
        echo "$failures $1 failed" >&2
        exit 1
    fi
}

prologue_exit_steps=()
at_exit() {
    local step
    printf -v step '%q ' "$@"
    prologue_exit_steps+=("$step")
}

prologue_on_exit() {
    local i
    for ((i = ${#prologue_exit_steps[@]} - 1; i >= 0; i--)); do
        # `|| true`: a failing step (under set -e) must not skip the steps after it.
        eval "${prologue_exit_steps[i]}" || true
    done
    rm -rf "$home"
}

home=$(mktemp -d) || {
    echo "prologue.sh: no private home folder could be made" >&2
    exit 1
}
trap prologue_on_exit EXIT
export HOME=$home XDG_DATA_HOME=$home/data
