#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Loxera need (the list in
# scripts/debian-packages.txt), then the npm packages of the web-map tests
# (tests/e2e/web/install.sh).
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

# The packages, with what each is for, are listed in debian-packages.txt beside this script.
list=$(dirname "$0")/debian-packages.txt
packages=()
while read -r package deb need; do
  [[ -z $package || $package == \#* ]] && continue
  if [[ ! $package =~ ^[a-z0-9][a-z0-9.+-]+$ || ! $deb =~ ^(deb|-)$ || -z $need ]]; then
    echo "$list: not a line of package, deb or -, and need: $package $deb $need" >&2
    exit 1
  fi
  packages+=("$package")
done <"$list"

# The Windows build cross-builds its libraries from Debian's source packages
# (build-windows-deps.sh): apt needs a deb-src line for them, made from the Debian mirror apt uses.
need_update=
if ! apt-get source --print-uris -qq libpng1.6 >/dev/null 2>&1; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "apt has no deb-src line; run this script as root (or with sudo) to add one." >&2
    exit 1
  fi
  mirror=$(grep -hoE 'https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/* \
             2>/dev/null | head -n 1 | tr -d ' ')
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat >/etc/apt/sources.list.d/loxera-deb-src.sources <<SOURCES
Types: deb-src
URIs: ${mirror:-http://deb.debian.org/debian}
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# Debian's npm, unless npm came with the Node.js that is installed (a nodejs package that bundles
# npm conflicts with Debian's npm package).
if ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root (or with sudo) to install them." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  need_update=
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [[ -n $need_update ]]; then
  apt-get update
fi

# The web-map libraries for tests/e2e/web, from package-lock.json (only when they changed).
bash "$(dirname "$0")/../tests/e2e/web/install.sh"
