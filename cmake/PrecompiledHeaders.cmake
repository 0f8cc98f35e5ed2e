# Headers that most source files include, compiled once per target (or once for all the tests)
# instead of once per file. A precompiled header that does not fit a file's flags is skipped by the
# compiler, which then reads the headers themselves: this changes how long a build takes, never
# what it makes.
set(LOXERA_PCH_STANDARD <algorithm> <cstdint> <filesystem> <functional> <memory> <optional>
                        <stdexcept> <string> <vector>)
set(LOXERA_PCH_QT_WIDGETS <QApplication> <QLabel> <QLineEdit> <QMessageBox> <QPushButton> <QTimer>
                          <QWidget>)

# Sets `result` to TRUE when one of the libraries, or one that they pass on to whatever links them,
# is Qt Widgets with its headers and definitions (Qt linked privately by a static library passes
# on neither).
function(loxera_uses_qt_widgets result)
    set(pending ${ARGN})
    set(seen)
    while(pending)
        list(POP_FRONT pending library)
        if(library IN_LIST seen OR library MATCHES "LINK_ONLY")
            continue()
        endif()
        list(APPEND seen ${library})
        if(library STREQUAL "Qt6::Widgets")
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        if(TARGET ${library})
            get_target_property(passed_on ${library} INTERFACE_LINK_LIBRARIES)
            if(passed_on)
                list(APPEND pending ${passed_on})
            endif()
        endif()
    endwhile()
    set(${result} FALSE PARENT_SCOPE)
endfunction()
