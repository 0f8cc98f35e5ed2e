#!/usr/bin/env bash
# Cross-builds, with the MinGW-w64 tool chain, the libraries the Windows build of Loxera links, each
# from Debian's own source package (`apt-get source`; install-deps.sh adds the deb-src line):
# - libs: libpng, libjpeg-turbo, FreeType, libzip, OpenSSL, libcurl, GoogleTest (from Debian's
#   googletest sources), and CLI11's headers; zlib is Debian's MinGW package;
# - qt: Qt (Core, Gui, Widgets, Test, the windows and offscreen platform plugins).
# Nothing prebuilt is downloaded.
#
# Each part goes to a cache folder outside the tree, named by a hash of the function that builds it,
# its tool chain, the source packages' versions and the compiler's version:
#   ${LOXERA_MINGW_CACHE:-~/.cache/loxera}/mingw-libs-<hash> and .../mingw-qt-<hash>
# A complete folder is reused as it is. The script prints the two folders as its last line, the
# libraries' first, for LOXERA_MINGW_PREFIX and LOXERA_MINGW_QT. A build that fails or is stopped
# leaves only a folder ending in .partial, which the next run removes.
set -euo pipefail
readonly jobs=${LOXERA_MINGW_JOBS:-$(nproc)}
readonly cache_root=${LOXERA_MINGW_CACHE:-$HOME/.cache/loxera}
readonly libs_packages=(libpng1.6 libjpeg-turbo freetype libzip openssl curl googletest)
readonly qt_packages=(qt6-base)

work=$(mktemp -d "${TMPDIR:-/tmp}/loxera-mingw-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
started=$SECONDS
readonly toolchain=$work/toolchain.cmake

# The libraries' own tool chain (the project's, cmake/mingw-w64-x86_64.cmake, adds the tests'
# emulator and the cache folders): cross compilers with POSIX threads, found libraries only under
# the MinGW root and the folder being built.
write_toolchain() {
    cat >"$toolchain" <<'CMAKE'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_INSTALL_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
CMAKE
}
write_toolchain

step() {
    echo "== $1 ($((SECONDS - started)) s)" >&2
}

fail_with_log() {
    tail -n 40 "$1" >&2
    echo "cross build of $2 failed (log above: $1)" >&2
    return 1
}

# cross_cmake <source> <build> <install prefix> [cmake options...]
cross_cmake() {
    local source=$1 build=$2 install=$3
    shift 3
    {
        cmake -G Ninja -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$install" "$@" &&
            cmake --build "$build" -j "$jobs" && cmake --install "$build"
    } >"$build.log" 2>&1 || fail_with_log "$build.log" "$source"
}

# Unpacks a source package (Debian's patches applied) and prints its folder.
unpack() {
    mkdir "$work/source-$1"
    (cd "$work/source-$1" && apt-get source -qq "$1" >/dev/null 2>&1) || {
        echo "apt-get source $1 failed: is a deb-src line configured (scripts/install-deps.sh adds it)?" >&2
        return 1
    }
    find "$work/source-$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_libs() {
    local out=$1 src
    step "libpng"
    src=$(unpack libpng1.6)
    cross_cmake "$src" "$work/png" "$out" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

    step "libjpeg-turbo"
    src=$(unpack libjpeg-turbo)
    cross_cmake "$src" "$work/jpeg" "$out" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF

    step "FreeType"
    src=$(unpack freetype)
    cross_cmake "$src" "$work/freetype" "$out" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON

    step "libzip"
    src=$(unpack libzip)
    cross_cmake "$src" "$work/zip" "$out" -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF \
        -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
        -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF

    step "OpenSSL"
    src=$(unpack openssl)
    (cd "$src" && ./Configure mingw64 no-shared no-tests \
        --cross-compile-prefix=x86_64-w64-mingw32- --prefix="$out" --libdir=lib &&
        make -j "$jobs" && make install_sw) >"$work/openssl.log" 2>&1 ||
        fail_with_log "$work/openssl.log" OpenSSL

    step "libcurl"
    src=$(unpack curl)
    cross_cmake "$src" "$work/curl" "$out" -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF \
        -DBUILD_TESTING=OFF -DCURL_USE_OPENSSL=ON -DOPENSSL_ROOT_DIR="$out" \
        -DOPENSSL_USE_STATIC_LIBS=ON -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF \
        -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DCURL_DISABLE_LDAP=ON -DCURL_USE_LIBPSL=OFF \
        -DENABLE_MANUAL=OFF

    step "GoogleTest"
    src=$(unpack googletest)
    cross_cmake "$src" "$work/gtest" "$out" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF

    step "CLI11 (headers only, Debian's)"
    cp -r /usr/include/CLI "$out/include/"
}

build_qt() {
    local out=$1 src
    step "Qt"
    src=$(unpack qt6-base)
    # Debian's host tools (moc, rcc, uic) build the target's sources. Qt brings its own zlib,
    # libpng, libjpeg, FreeType, HarfBuzz and PCRE2 so that its DLLs stand alone. Debian's source
    # has no wintab, hence no tablet events.
    cross_cmake "$src" "$work/qt" "$out" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
        -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_system_zlib=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_libpng=OFF -DFEATURE_system_libjpeg=OFF \
        -DFEATURE_system_doubleconversion=OFF
}

# cached <part> <packages...>: builds the part with build_<part> unless its folder is complete,
# and prints the folder.
cached() {
    local part=$1 key p
    shift
    key=$({
        declare -f "build_$part" cross_cmake unpack write_toolchain
        for p in "$@"; do
            apt-get source --print-uris -qq "$p" | grep -o "[^/']*\.dsc" | head -n 1
        done
        x86_64-w64-mingw32-g++-posix --version | head -n 1
    } | sha256sum | cut -c1-16)
    local folder=$cache_root/mingw-$part-$key
    if [[ ! -f $folder/.complete ]]; then
        rm -rf "$folder.partial"
        mkdir -p "$folder.partial"
        "build_$part" "$folder.partial"
        touch "$folder.partial/.complete"
        rm -rf "$folder"
        mv "$folder.partial" "$folder"
        step "$part ready"
    fi
    echo "$folder"
}

libs=$(cached libs "${libs_packages[@]}")
qt=$(cached qt "${qt_packages[@]}")
echo "$libs $qt"
