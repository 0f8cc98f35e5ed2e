# `cpack -G DEB` in the build tree makes a Debian package of what `cmake --install` installs,
# under /usr: the program in /usr/lib/loxera/, the link /usr/bin/loxera, the menu entry, icon and
# metainfo in /usr/share/. Library dependencies come from dpkg-shlibdeps (dpkg-dev); the other
# packages it depends on come from scripts/debian-packages.txt.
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
# What the program needs that no library link shows: the packages marked "deb" in
# scripts/debian-packages.txt, which says what each of them is for.
set(loxera_package_list ${PROJECT_SOURCE_DIR}/scripts/debian-packages.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${loxera_package_list})
file(STRINGS ${loxera_package_list} loxera_package_lines)
set(loxera_package_depends)
foreach(line IN LISTS loxera_package_lines)
    if(line MATCHES "^[ \t]*(#|$)")
        continue()
    endif()
    if(NOT line MATCHES "^[ \t]*([a-z0-9][a-z0-9.+-]+)[ \t]+(deb|-)[ \t]+[^ \t]")
        message(FATAL_ERROR "${loxera_package_list}: not a line of package, deb or -, and need: ${line}")
    endif()
    if(CMAKE_MATCH_2 STREQUAL "deb")
        list(APPEND loxera_package_depends ${CMAKE_MATCH_1})
    endif()
endforeach()
list(JOIN loxera_package_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
