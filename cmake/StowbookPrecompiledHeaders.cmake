# Precompiled headers: most of a unit's compile time is spent reading the same standard and Qt
# headers. Two shared headers are built once each, one for the units without widgets and one for
# those with them, and every library and program of the build reuses the one that fits it, so
# that no target has to ask for it.
#
# A reused header has to be built with the same compiler options as the units that use it, and
# with no macro of a different value (clang refuses it). The two header targets therefore link
# only what every user of them links too (the Qt modules below), and they are made in the top
# folder, whose global options every target has.

set(sb_pch_core_headers
    <algorithm> <cmath> <functional> <memory> <optional>
    <QByteArray> <QColor> <QCoreApplication> <QDateTime> <QDir> <QEvent> <QFile> <QFileInfo>
    <QGuiApplication> <QHash> <QImage> <QJsonArray> <QJsonDocument> <QJsonObject> <QList>
    <QLocale> <QObject> <QPainter> <QPointer> <QRegularExpression> <QSize> <QStandardPaths>
    <QString> <QStringList> <QTimer> <QUrl>)
set(sb_pch_widgets_headers
    <QAbstractButton> <QAbstractItemView> <QAction> <QApplication> <QCheckBox> <QComboBox>
    <QFormLayout> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMenu> <QMouseEvent>
    <QPlainTextEdit> <QPushButton> <QTabWidget> <QToolButton> <QVBoxLayout> <QWidget>)

file(WRITE ${CMAKE_BINARY_DIR}/sb_pch_anchor.cpp "// Gives the precompiled header targets a unit.\n")

function(sb_make_pch_target name headers)
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/sb_pch_anchor.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Walks the link closure of a target (its own libraries and the Qt modules behind them).
function(sb_links_widgets target result)
    get_property(known GLOBAL PROPERTY sb_widgets_${target} SET)
    if(known)
        get_property(answer GLOBAL PROPERTY sb_widgets_${target})
        set(${result} ${answer} PARENT_SCOPE)
        return()
    endif()
    set_property(GLOBAL PROPERTY sb_widgets_${target} OFF)
    set(answer OFF)
    if(target MATCHES "^Qt6?::Widgets$")
        set(answer ON)
    else()
        get_target_property(imported ${target} IMPORTED)
        get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
        if(NOT imported)
            get_target_property(own ${target} LINK_LIBRARIES)
            list(APPEND deps ${own})
        endif()
        foreach(dep IN LISTS deps)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
            if(TARGET ${dep})
                sb_links_widgets(${dep} dep_answer)
                if(dep_answer)
                    set(answer ON)
                    break()
                endif()
            endif()
        endforeach()
    endif()
    set_property(GLOBAL PROPERTY sb_widgets_${target} ${answer})
    set(${result} ${answer} PARENT_SCOPE)
endfunction()

function(sb_collect_targets dir result)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        sb_collect_targets(${sub} sub_targets)
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(sb_precompile_headers_everywhere)
    sb_make_pch_target(sb_pch_core "${sb_pch_core_headers}" Qt6::Core Qt6::Gui Qt6::DBus)
    sb_make_pch_target(sb_pch_widgets "${sb_pch_core_headers};${sb_pch_widgets_headers}"
        Qt6::Core Qt6::Gui Qt6::DBus Qt6::Widgets)
    sb_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^sb_pch_")
            continue()
        endif()
        sb_links_widgets(${target} widgets)
        if(widgets)
            target_precompile_headers(${target} REUSE_FROM sb_pch_widgets)
        else()
            target_precompile_headers(${target} REUSE_FROM sb_pch_core)
        endif()
    endforeach()
endfunction()
