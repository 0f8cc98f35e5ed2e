# Compiler warnings and sanitizers for every target of the project.
add_library(loxera_options INTERFACE)
target_compile_options(loxera_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                -Wnon-virtual-dtor -Wold-style-cast)
if(LOXERA_WERROR)
    target_compile_options(loxera_options INTERFACE -Werror)
endif()
if(LOXERA_SANITIZE)
    target_compile_options(loxera_options INTERFACE -fsanitize=address,undefined
                                                    -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(loxera_options INTERFACE -fsanitize=address,undefined)
endif()
if(LOXERA_FUZZ)
    # Every library is instrumented for coverage; only the fuzz targets link libFuzzer's main.
    target_compile_options(loxera_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(WIN32)
    enable_language(RC)
    # Every executable carries the application manifest (UTF-8 code page, DPI awareness) as the
    # resource the loader reads: type 24, id 1.
    set(loxera_manifest_rc ${CMAKE_BINARY_DIR}/loxera_manifest.rc)
    file(WRITE ${loxera_manifest_rc} "1 24 \"${CMAKE_CURRENT_LIST_DIR}/windows/loxera.manifest\"\n")
    target_sources(loxera_options INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${loxera_manifest_rc}>)
endif()
