# SPDX-License-Identifier: MIT
# Qt's headers precompiled once per kind of target (Qt Core, Qt Widgets, each with or without
# Qt Test) and reused by every target of that kind: most of a file's compile here is reading
# them. Off by default: the analysers read a tree's compile commands, and a forced include
# they cannot use would only confuse them.
option(KRONSEL_PCH "Precompile Qt's headers for the project's targets" OFF)

set(KRONSEL_PCH_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QObject> <QString>
    <QStringList> <QTimer>)
set(KRONSEL_PCH_WIDGETS ${KRONSEL_PCH_CORE} <QApplication> <QWidget> <QPainter> <QImage>
    <QWindow> <QScreen> <QFont> <QFontMetrics> <QKeyEvent> <QAccessible> <QStyle>
    <QPushButton> <QToolButton> <QLabel> <QLineEdit> <QPlainTextEdit> <QTextEdit>
    <QMessageBox> <QDialog>)
set(KRONSEL_PCH_TEST <QTest> <QSignalSpy> <QTemporaryDir>)

# The Qt modules a target compiles against: its own links and, through the project's
# libraries, theirs (a link that is only a link brings no headers).
function(kronsel_pch_modules target out)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(modules)
    set(seen ${target})
    set(queue)
    if(links)
        list(APPEND queue ${links})
    endif()
    while(queue)
        list(POP_FRONT queue link)
        if(link MATCHES "^\\$<" OR link IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${link})
        if(link MATCHES "^Qt6::(Core|Gui|Widgets|Test)")
            list(APPEND modules ${CMAKE_MATCH_1})
        elseif(TARGET ${link})
            get_target_property(imported ${link} IMPORTED)
            if(NOT imported)
                get_target_property(more ${link} INTERFACE_LINK_LIBRARIES)
                if(more)
                    list(APPEND queue ${more})
                endif()
            endif()
        endif()
    endwhile()
    set(${out} ${modules} PARENT_SCOPE)
endfunction()

# Every C++ target of the project below dir.
function(kronsel_pch_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        kronsel_pch_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Each target of a kind reuses the header of one small target made for it: a reused header
# must be compiled with the same flags and Qt definitions, which targets of one kind share.
# The test kinds' holders live among the tests, whose folder Qt Test's definitions name.
function(kronsel_precompile_qt)
    if(NOT KRONSEL_PCH)
        return()
    endif()
    kronsel_pch_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        # A library loaded as a plugin is compiled for any address (-fPIC), where the holders
        # may be compiled for a program's (-fPIE, as with Debian 13's Qt): GCC refuses such a
        # header, so it compiles alone.
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$"
           OR target MATCHES "^kronsel_pch_")
            continue()
        endif()
        get_target_property(windowsApp ${target} WIN32_EXECUTABLE)
        if(windowsApp)
            continue() # Qt's entry point defines a macro of its own there: one file, its own header
        endif()
        kronsel_pch_modules(${target} modules)
        if("Widgets" IN_LIST modules)
            set(kind widgets)
        elseif("Core" IN_LIST modules OR "Test" IN_LIST modules)
            set(kind core)
        else()
            continue() # no Qt: the rules
        endif()
        if("Test" IN_LIST modules)
            string(APPEND kind _test)
        endif()
        if(NOT TARGET kronsel_pch_${kind})
            message(FATAL_ERROR "No precompiled header holder for ${target} (${kind})")
        endif()
        # (CMake adds -Winvalid-pch: a header that does not fit fails the build)
        target_precompile_headers(${target} REUSE_FROM kronsel_pch_${kind})
    endforeach()
endfunction()

# The holder of one kind, in the folder where it is called.
function(kronsel_pch_holder kind)
    if(NOT KRONSEL_PCH)
        return()
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/kronsel_pch_${kind}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// the precompiled header's own object\n")
    endif()
    add_library(kronsel_pch_${kind} OBJECT ${source})
    set_target_properties(kronsel_pch_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    set(headers ${KRONSEL_PCH_CORE})
    target_link_libraries(kronsel_pch_${kind} PRIVATE Qt6::Core)
    if(kind MATCHES "^widgets")
        set(headers ${KRONSEL_PCH_WIDGETS})
        target_link_libraries(kronsel_pch_${kind} PRIVATE Qt6::Widgets)
    endif()
    if(kind MATCHES "_test$")
        list(APPEND headers ${KRONSEL_PCH_TEST})
        target_link_libraries(kronsel_pch_${kind} PRIVATE Qt6::Test)
    endif()
    target_precompile_headers(kronsel_pch_${kind} PRIVATE ${headers})
endfunction()
