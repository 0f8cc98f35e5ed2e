# Tool chain for the Windows build: the MinGW-w64 cross compiler with POSIX threads (std::thread
# and std::mutex need them), tests run under wine. The libraries and Qt cross-built by
# scripts/build-windows-deps.sh are found through LOXERA_MINGW_PREFIX (the `windows` preset sets it
# from the environment variable of the same name).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

foreach(folder LOXERA_MINGW_PREFIX LOXERA_MINGW_QT)
    if(NOT ${folder} AND DEFINED ENV{${folder}})
        set(${folder} "$ENV{${folder}}" CACHE PATH "cross-built libraries (scripts/build-windows-deps.sh)")
    endif()
endforeach()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${LOXERA_MINGW_PREFIX} ${LOXERA_MINGW_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
