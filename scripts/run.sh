#!/usr/bin/env bash
# Installs what is needed, builds Loxera and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
# Only the program and its files; scripts/test.sh builds the tests and benchmarks too.
# Without a display and without arguments, show a real capture on a private X server instead;
# that needs the panning viewer that stands in for the browser.
if [[ $# -eq 0 && -z "${DISPLAY:-}" ]]; then
    cmake --build --preset release --target loxera_runtime panning_viewer
    exec bash scripts/capture-demo.sh
fi
cmake --build --preset release --target loxera_runtime
exec build/release/bin/loxera "$@"
