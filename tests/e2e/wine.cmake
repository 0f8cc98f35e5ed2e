# Tests of the Windows build on a screen: wine on a private Xvfb, in a wine prefix of their own
# (made on the first run, about 12 s): the prefix of the other wine tests runs without a display,
# and one wine server must not serve two X servers. The DLLs and Qt's plugins lie beside the
# executables (cmake/WindowsRuntime.cmake).
include_guard(GLOBAL)
find_program(LOXERA_WINE wine REQUIRED)
set(LOXERA_IN_WINE ${CMAKE_CURRENT_LIST_DIR}/in_wine.sh CACHE INTERNAL "")
set(LOXERA_DISPLAY_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix-display CACHE INTERNAL "")

# loxera_add_wine_test(NAME <name> [TIMEOUT <seconds>] COMMAND <command> [<argument>...]): the
# command (`${LOXERA_WINE} program.exe ...` or a script that runs wine) on a private Xvfb with wine
# set up by in_wine.sh; label `wine`. The tests run one at a time: wine under load takes the
# synthetic input late, and they share their prefix.
function(loxera_add_wine_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_test(NAME ${ARG_NAME}
             COMMAND ${LOXERA_WITH_XVFB} ${LOXERA_IN_WINE} ${LOXERA_DISPLAY_WINE_PREFIX}
                     ${ARG_COMMAND})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS wine TIMEOUT ${ARG_TIMEOUT} RUN_SERIAL TRUE)
endfunction()
