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
