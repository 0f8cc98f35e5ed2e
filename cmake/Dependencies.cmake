# Third-party libraries, by their CMake package names. The Debian packages that hold them are
# listed in scripts/debian-packages.txt, which scripts/install-deps.sh installs; for the Windows
# build scripts/build-windows-deps.sh cross-builds them from Debian's source packages.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
if(BUILD_TESTING)
    find_package(GTest REQUIRED)
endif()

# libzip, as the one target loxera_libzip: its CMake package on Windows, pkg-config on Debian
# (whose libzip ships no CMake package).
add_library(loxera_libzip INTERFACE)
if(WIN32)
    find_package(libzip CONFIG REQUIRED)
    target_link_libraries(loxera_libzip INTERFACE libzip::zip)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
    target_link_libraries(loxera_libzip INTERFACE PkgConfig::LIBZIP)
endif()

if(WIN32)
    # The cross-built FreeType is a static library that reads compressed fonts with zlib.
    set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
    # The static OpenSSL calls the system's sockets and certificate store.
    set_property(TARGET OpenSSL::Crypto APPEND PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 crypt32)
    # CLI11 is headers only; the cross-built folder holds Debian's copy of them.
    find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
    add_library(CLI11::CLI11 INTERFACE IMPORTED)
    target_include_directories(CLI11::CLI11 INTERFACE ${CLI11_INCLUDE_DIR})
    # Qt's translation compiler runs on this machine (Debian's), as do moc, rcc and uic.
    find_program(LOXERA_LRELEASE lrelease PATHS /usr/lib/qt6/bin REQUIRED NO_DEFAULT_PATH)
    add_executable(Qt6::lrelease IMPORTED)
    set_target_properties(Qt6::lrelease PROPERTIES IMPORTED_LOCATION ${LOXERA_LRELEASE})
else()
    find_package(Fontconfig REQUIRED)
    find_package(X11 REQUIRED)
    find_package(CLI11 CONFIG REQUIRED)
    find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
endif()
