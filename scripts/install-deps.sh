#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Loxera need, then the npm
# packages of the web-map tests (tests/e2e/web/install.sh).
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # tool chain
  g++ cmake ninja-build pkg-config clang-format git
  # fuzzing (the `fuzz` preset): clang with libFuzzer and the sanitizers' runtime, symbolizer
  clang libclang-rt-14-dev llvm
  # GUI and translations; qt6-translations-l10n: Qt's own dialog texts (Yes, No, Cancel) in
  # Czech and French
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  qt6-translations-l10n
  # images and compression
  libpng-dev libjpeg62-turbo-dev zlib1g-dev
  # fonts for the PDF writer; dejavu-extra has faces with two family names (DejaVu Sans Condensed)
  libfontconfig-dev libfreetype-dev fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  # X11 synthetic input and cursor
  libx11-dev libxtst-dev libxfixes-dev
  # Word documents, update check (ca-certificates: the system trust store the update check uses)
  libzip-dev libcurl4-openssl-dev libssl-dev ca-certificates
  # command line and tests
  libcli11-dev libgtest-dev
  # real peers used by the tests
  xvfb xauth x11-utils openbox qpdf poppler-utils libreoffice-writer-nogui xdg-utils python3 python3-docx
  libxml2-utils
  # the update tests' certificates
  openssl
  # the capture over real web maps (tests/e2e/web): the browsers, Mesa's software EGL and OpenGL
  # for Firefox's WebGL (Chromium brings its own SwiftShader), Node.js for the map libraries from
  # npm, PIL to cut the tiles and compare the pictures
  chromium firefox-esr libegl1 libgl1-mesa-dri nodejs python3-pil
  # desktop files checked by the tests, the Debian package (cpack -G DEB: dpkg-shlibdeps, and
  # file to find the executables it reads)
  desktop-file-utils appstream dpkg-dev file
)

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
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The web-map libraries for tests/e2e/web, from package-lock.json (only when they changed).
bash "$(dirname "$0")/../tests/e2e/web/install.sh"
