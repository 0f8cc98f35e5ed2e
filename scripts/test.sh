#!/usr/bin/env bash
# Installs what is needed, builds Loxera with warnings as errors and runs every test through ctest,
# the tests that need a display included (they start their own Xvfb or Wayland desktop). Then builds
# it again with AddressSanitizer and UndefinedBehaviorSanitizer (the `asan` preset) and runs the
# suite under them. Arguments go to every ctest run (for example -R to pick tests).
#
# The captures in a real browser (ctest label `browser`: the web maps in Chromium and Firefox, on
# sway and on GNOME) run once, in the normal pass, and alone: a browser short of processor time takes
# a drag's events late and all at once, and a map with inertia flings on past the drag. They mostly
# wait for maps to settle, so the sanitizer build compiles meanwhile at the lowest priority and takes
# only the processor time they leave. The sanitizer pass runs every other test, and one case of each
# Wayland back end (label `desktop`: sway and the portal), whose code no other test runs. Last,
# the Windows build (MinGW-w64, the `windows` preset) and its tests under wine (label `wine`).
#
# At the end (or where it stopped) it prints how long each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."

# One capture per Wayland back end under the sanitizers (the portal test adds its declined run).
readonly sanitizer_desktop_cases="chromium:leaflet:up-left"

whole_start=$SECONDS
phase_start=$SECONDS
phases=()
phase_done() {
    phases+=("$(printf '%-58s %6d s' "$1" $((SECONDS - phase_start)))")
    phase_start=$SECONDS
}
background_build=
finish() {
    local status=$?
    if [[ -n $background_build ]]; then
        kill -- -"$background_build" 2>/dev/null || true
    fi
    echo "== time of each phase"
    if ((${#phases[@]} > 0)); then
        printf '  %s\n' "${phases[@]}"
    fi
    printf '  %-58s %6d s%s\n' "whole command" $((SECONDS - whole_start)) \
        "$( ((status == 0)) || echo " (failed, status $status)")"
}
trap finish EXIT

# The prefix that runs a command at the lowest processor and disk priority. The command gets a
# session of its own because the kernel shares the processor between sessions before it looks at nice
# values (autogroups): against a browser in a session of its own, a nice build would still get half.
# Started in the background, its process id is its process group's, which `finish` ends.
readonly lowest_priority=(setsid --wait bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true
                                                  exec nice -n 19 ionice -c3 "$@"' lowest-priority)

bash scripts/install-deps.sh
phase_done "install"

cmake --preset ci
cmake --build --preset ci
phase_done "ci build"

ctest --preset ci --timeout 900 -j2 -LE browser "$@"
phase_done "normal suite without the browser captures"

mkdir -p build
readonly asan_log=build/asan-build.log
"${lowest_priority[@]}" bash -c "cmake --preset asan >$asan_log 2>&1 && cmake --build --preset asan >>$asan_log 2>&1" &
background_build=$!
ctest --preset ci --timeout 900 -L browser "$@"
phase_done "browser captures (normal build)"
build_status=0
wait "$background_build" || build_status=$?
background_build=
phase_done "rest of the sanitizer build, after the captures"
if ((build_status != 0)); then
    tail -n 60 "$asan_log" >&2
    echo "the sanitizer build failed (status $build_status); its whole log: $asan_log" >&2
    exit "$build_status"
fi

ctest --preset asan --timeout 1800 -j2 -LE browser "$@"
phase_done "sanitizer suite without the browser captures"

CASES=$sanitizer_desktop_cases ctest --preset asan --timeout 1800 -L desktop "$@"
phase_done "sanitizer: one capture of each Wayland back end"

# Windows: the libraries and Qt cross-built from Debian's sources come from their cache (built
# once, some 35 minutes, by build-windows-deps.sh), then the Windows build and its tests under wine
# on a private X server: the unit tests, a capture of a Windows panning viewer, the exports against
# the Linux build's files, the installer.
read -r LOXERA_MINGW_PREFIX LOXERA_MINGW_QT < <(bash scripts/build-windows-deps.sh | tail -n 1)
export LOXERA_MINGW_PREFIX LOXERA_MINGW_QT
phase_done "Windows libraries and Qt (from the cache when there)"
cmake --preset windows
cmake --build --preset windows
phase_done "windows build"
tests/with-xvfb.sh ctest --preset windows --timeout 900 -j2 "$@"
phase_done "Windows suite under wine"
