# The Windows build runs like an installation from the build tree: the DLLs the executables load
# (the compiler's runtime, zlib, Qt) and Qt's plugins are copied beside them, into the program's
# folder and the tests' folder, and the same files are installed beside loxera.exe.
set(LOXERA_MINGW_RUNTIME_DLLS
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
    /usr/x86_64-w64-mingw32/lib/zlib1.dll)
set(LOXERA_QT_DLLS Core Gui Widgets)
set(LOXERA_QT_PLUGINS platforms/qwindows.dll platforms/qoffscreen.dll
    styles/qwindowsvistastyle.dll)

set(loxera_dlls ${LOXERA_MINGW_RUNTIME_DLLS})
foreach(module ${LOXERA_QT_DLLS})
    list(APPEND loxera_dlls ${LOXERA_MINGW_QT}/bin/Qt6${module}.dll)
endforeach()

# Qt's own texts (the buttons of its dialogs) in the program's languages: Debian's files, the same
# on every system. qt.conf tells Qt where they and the plugins are, beside the executable.
set(LOXERA_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_cs.qm
    /usr/share/qt6/translations/qtbase_fr.qm /usr/share/qt6/translations/qtbase_en.qm)
set(loxera_qt_conf ${CMAKE_BINARY_DIR}/qt.conf)
file(WRITE ${loxera_qt_conf} "[Paths]\nPrefix=.\nPlugins=.\nTranslations=translations\n")

foreach(folder ${LOXERA_RUNTIME_DIR} ${CMAKE_BINARY_DIR}/tests)
    file(COPY ${loxera_dlls} ${loxera_qt_conf} DESTINATION ${folder})
    file(COPY ${LOXERA_QT_TRANSLATIONS} DESTINATION ${folder}/translations)
    # The tests' executables link Qt Test as well.
    if(folder STREQUAL "${CMAKE_BINARY_DIR}/tests")
        file(COPY ${LOXERA_MINGW_QT}/bin/Qt6Test.dll DESTINATION ${folder})
    endif()
    foreach(plugin ${LOXERA_QT_PLUGINS})
        get_filename_component(kind ${plugin} DIRECTORY)
        if(EXISTS ${LOXERA_MINGW_QT}/plugins/${plugin})
            file(COPY ${LOXERA_MINGW_QT}/plugins/${plugin} DESTINATION ${folder}/${kind})
        endif()
    endforeach()
endforeach()

install(FILES ${loxera_dlls} ${loxera_qt_conf} DESTINATION ${LOXERA_INSTALL_DIR})
install(FILES ${LOXERA_QT_TRANSLATIONS} DESTINATION ${LOXERA_INSTALL_DIR}/translations)
foreach(plugin ${LOXERA_QT_PLUGINS})
    get_filename_component(kind ${plugin} DIRECTORY)
    if(EXISTS ${LOXERA_MINGW_QT}/plugins/${plugin})
        install(FILES ${LOXERA_MINGW_QT}/plugins/${plugin} DESTINATION ${LOXERA_INSTALL_DIR}/${kind})
    endif()
endforeach()
