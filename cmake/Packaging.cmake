# `cpack -G DEB` in the build tree makes a Debian package of what `cmake --install` installs,
# under /usr: the program in /usr/lib/loxera/, the link /usr/bin/loxera, the menu entry, icon and
# metainfo in /usr/share/. Library dependencies come from dpkg-shlibdeps (dpkg-dev); the
# packages listed here are what the program needs that no library link shows.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loxera)
set(CPACK_PACKAGE_VENDOR "Loxera")
set(CPACK_PACKAGE_CONTACT "Loxera maintainers <maintainers@users.noreply.c-seed-9a9ce56f.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Loxera captures a map shown in another program, such as a web browser, tile by tile while "
    "it pans the map with synthetic mouse drags, merges the tiles into one picture and cuts it "
    "into numbered A4 pages with neighbour labels and a scale bar, as a PDF atlas or a Word "
    "document. Czech, English and French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The default fonts of the PDF writer, xdg-open / xdg-email for opening results and mailing the
# capture log, Qt's translations of its own dialog texts (the Yes / No / Cancel buttons) in
# Czech and French, and the system's certificate authorities: the update check trusts them for
# the HTTPS connection and for the signer of a download unless update_ca_file names others, and
# libcurl only recommends them, so a system installed without recommends would lack them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-dejavu-core, xdg-utils, qt6-translations-l10n, ca-certificates")
include(CPack)
