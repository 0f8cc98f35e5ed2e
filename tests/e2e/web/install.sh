#!/usr/bin/env bash
# Usage: install.sh [--check]
# Installs the web-map libraries that web_capture_test.py serves (leaflet, ol, maplibre-gl) into
# node_modules here, with `npm ci` from package-lock.json, when node_modules is missing or was
# installed from another package-lock.json. With --check it only says whether that is needed: exit
# status 0 when node_modules is current, 1 when it is not.
set -euo pipefail
cd "$(dirname "$0")"
stamp=node_modules/.installed-from-lock
wanted=$(sha256sum package-lock.json | cut -d' ' -f1)
if [[ -f $stamp && $(cat "$stamp") == "$wanted" ]]; then
    exit 0
fi
if [[ ${1:-} == --check ]]; then
    echo "tests/e2e/web/node_modules is missing or stale: run tests/e2e/web/install.sh" >&2
    exit 1
fi
command -v npm >/dev/null || { echo "install.sh: npm is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
npm ci --no-audit --no-fund
echo "$wanted" >"$stamp"
