#!/usr/bin/env bash
# Installs what is needed, builds Loxera and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
# Without a display and without arguments, show a real capture on a private X server instead.
if [[ $# -eq 0 && -z "${DISPLAY:-}" ]]; then
    exec bash scripts/capture-demo.sh
fi
exec build/release/bin/loxera "$@"
