#!/usr/bin/env bash
# Runs the README's commands on a minimal Debian 12 as a new user would have it.
#
#   bash scripts/check-fresh-debian.sh [COMMAND]
#
# COMMAND is a README command such as "bash scripts/test.sh" ("run" and "test" are short for the
# two); without one, the main job runs first and then the test command. The first call makes a
# minimal Debian 12 root with debootstrap (variant minbase, from the mirror this machine's apt
# uses) and keeps it; every command then runs as root in a fresh copy of that root holding a clean
# export of HEAD, with /proc, /dev and a private /tmp mounted for it. Downloaded packages are kept
# between runs so that the next run need not fetch them again; they are installed anew every time.
#
# Where things live (override with the environment):
#   LOXERA_FRESH_DIR   default /var/cache/loxera-fresh-debian (base root, package cache, logs)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse --short HEAD)  # every command runs on this one commit
state=${LOXERA_FRESH_DIR:-/var/cache/loxera-fresh-debian}
base=$state/bookworm-minbase
archives=$state/apt-archives
suite=bookworm

if [[ $(id -u) -ne 0 ]]; then
    echo "check-fresh-debian: run as root (debootstrap, chroot and mounts need it)" >&2
    exit 1
fi

# The first deb822 or one-line source of this machine for the Debian suite itself.
host_mirror() {
    local uri
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    if [[ -z $uri ]]; then
        uri=$(awk '$1 == "deb" && $3 == "bookworm" {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
    fi
    echo "${uri:-http://deb.debian.org/debian}"
}

make_base_root() {
    [[ -x $base/bin/bash ]] && return
    if ! command -v debootstrap >/dev/null; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
    fi
    local mirror
    mirror=$(host_mirror)
    echo "== making a minimal Debian 12 root from $mirror (once)"
    rm -rf "$base.partial"
    mkdir -p "$state"
    debootstrap --variant=minbase "$suite" "$base.partial" "$mirror"
    # The same sources a freshly installed Debian 12 has: the release, its updates and security.
    cat >"$base.partial/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
EOF
    mv "$base.partial" "$base"
}

# Mount points of the current copy, unmounted in reverse order on every way out.
mounted=()
copy=""
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -R "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
    if [[ -n $copy ]]; then
        rm -rf --one-file-system "$copy"
        copy=""
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_into() {  # mount_into TARGET MOUNT-ARGS...
    local target=$1
    shift
    mount "$@" "$target"
    mounted+=("$target")
}

run_in_fresh_root() {  # run_in_fresh_root NAME COMMAND
    local name=$1 command=$2
    copy=$(mktemp -d "$state/run.XXXXXX")
    local root=$copy/root log=$state/$name.log
    cp -a "$base" "$root"
    # What the machine's network needs, as every machine here has it: its name servers, and the
    # certificate authorities it adds to the system's (a proxy between it and the package
    # registries signs with its own). They reach the system's trust store when the install steps
    # install ca-certificates, and Node.js through NODE_EXTRA_CA_CERTS.
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    local extra_cas=()
    if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
        mkdir -p "$root/usr/local/share/ca-certificates"
        cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
        cat /usr/local/share/ca-certificates/*.crt >"$root/usr/local/share/machine-cas.pem"
        extra_cas=(NODE_EXTRA_CA_CERTS=/usr/local/share/machine-cas.pem)
    fi
    mkdir -p "$root/root/loxera" "$archives/partial"
    git -C "$repo" archive "$commit" | tar -x -C "$root/root/loxera"

    mount_into "$root/proc" -t proc proc
    mount_into "$root/dev" --rbind /dev
    mount --make-rslave "$root/dev"
    mount_into "$root/tmp" -t tmpfs -o mode=1777 tmpfs
    mount_into "$root/var/cache/apt/archives" --bind "$archives"

    echo "== $command (fresh root, log: $log)"
    local start rc=0
    start=$(date +%s)
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb "${extra_cas[@]}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/loxera && $command" >"$log" 2>&1 || rc=$?
    local seconds=$(($(date +%s) - start))
    cleanup

    echo "-- last lines of the log:"
    tail -n 25 "$log"
    printf '== %s: exit %d after %d min %02d s\n' "$command" "$rc" $((seconds / 60)) $((seconds % 60))
    results+=("$(printf '%-24s exit %3d  %3d min %02d s' "$command" "$rc" $((seconds / 60)) $((seconds % 60)))")
    ((rc == 0)) || status=1
}

case ${1:-} in
    "") commands=("bash scripts/run.sh" "bash scripts/test.sh") ;;
    run) commands=("bash scripts/run.sh") ;;
    test) commands=("bash scripts/test.sh") ;;
    *) commands=("$1") ;;
esac

make_base_root
results=()
status=0
for i in "${!commands[@]}"; do
    run_in_fresh_root "command$i" "${commands[i]}"
done
echo "== summary (commit $commit)"
printf '   %s\n' "${results[@]}"
exit "$status"
