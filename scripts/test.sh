#!/usr/bin/env bash
# Installs what is needed, builds Loxera with warnings as errors and runs every test through ctest,
# the tests that need a display included (they start their own Xvfb). Then builds it again with
# AddressSanitizer and UndefinedBehaviorSanitizer (the `asan` preset) and runs the whole suite
# under them. Arguments go to both ctest runs (for example -R to pick tests).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci --timeout 900 -j2 "$@"
echo "normal build and suite: $((SECONDS - start)) s"

cmake --preset asan
cmake --build --preset asan
ctest --preset asan --timeout 1800 -j2 "$@"
echo "normal and sanitizer builds and suites: $((SECONDS - start)) s"
