# Precompiled headers: most of a unit's compile time is spent reading the same standard and Qt
# headers. Shared headers are built once each, one for the units without widgets and one for
# those with them, and every library and program of the build reuses the one that fits it, so
# that no target has to ask for it.
#
# A reused header has to be built with the same compiler options as the units that use it, and
# with no macro of a different value (clang refuses it). The header targets therefore link
# only what every user of them links too (the Qt modules below), and they are made in the top
# folder, whose global options every target has.
#
# With clang, the test programs are compiled without optimisation: they are built on every
# change and run once, and most of their units' time went into optimising test code. They get
# headers of their own, built with the same options and with QtTest in them. GCC builds them as
# the libraries, on the shared headers.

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
set(sb_pch_test_headers <QBuffer> <QSignalSpy> <QTemporaryDir> <QTest>)
set(sb_pch_test_options -O0)

file(WRITE ${CMAKE_BINARY_DIR}/sb_pch_anchor.cpp "// Gives the precompiled header targets a unit.\n")

function(sb_make_pch_target name headers)
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/sb_pch_anchor.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Walks the link closure of a target (its own libraries and the Qt modules behind them) for a
# library whose name matches the pattern.
function(sb_links target pattern result)
    string(MAKE_C_IDENTIFIER "sb_links_${pattern}_${target}" key)
    get_property(known GLOBAL PROPERTY ${key} SET)
    if(known)
        get_property(answer GLOBAL PROPERTY ${key})
        set(${result} ${answer} PARENT_SCOPE)
        return()
    endif()
    set_property(GLOBAL PROPERTY ${key} OFF)
    set(answer OFF)
    if(target MATCHES "${pattern}")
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
                sb_links(${dep} "${pattern}" dep_answer)
                if(dep_answer)
                    set(answer ON)
                    break()
                endif()
            endif()
        endforeach()
    endif()
    set_property(GLOBAL PROPERTY ${key} ${answer})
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

# A test program: one below tests/ that links QtTest.
function(sb_is_test_program target result)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    set(answer OFF)
    if(type STREQUAL "EXECUTABLE" AND dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
        sb_links(${target} "^Qt6?::Test$" answer)
    endif()
    set(${result} ${answer} PARENT_SCOPE)
endfunction()

# AUTOMOC compiles one unit per target, mocs_compilation.cpp, which stays empty when the
# target's headers declare no QObject (a test's own class is in its .cpp and includes its moc
# file). Such an empty unit is compiled without the precompiled header, whose loading was all
# of its cost.
function(sb_skip_pch_for_empty_moc_unit target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(headers "")
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
        if(source MATCHES "\\.(h|hpp)$")
            list(APPEND headers ${source})
        else()
            # AUTOMOC also reads the header of the same name beside each unit.
            cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
            list(APPEND headers ${header})
        endif()
    endforeach()
    foreach(header IN LISTS headers)
        if(EXISTS ${header})
            file(STRINGS ${header} declarations REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
            if(declarations)
                return()
            endif()
        endif()
    endforeach()
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The headers of the test programs, built with their options.
function(sb_make_test_pch_targets)
    sb_make_pch_target(sb_pch_test_core "${sb_pch_core_headers};${sb_pch_test_headers}"
        Qt6::Core Qt6::Gui Qt6::DBus)
    sb_make_pch_target(sb_pch_test_widgets
        "${sb_pch_core_headers};${sb_pch_widgets_headers};${sb_pch_test_headers}"
        Qt6::Core Qt6::Gui Qt6::DBus Qt6::Widgets)
    # Linking QtTest would define its test folder macros with the top folder's paths, which
    # differ from every test's own; its headers and its module macro are all they need.
    foreach(pch IN ITEMS sb_pch_test_core sb_pch_test_widgets)
        target_include_directories(${pch} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${pch} PRIVATE QT_TESTLIB_LIB)
        target_compile_options(${pch} PRIVATE ${sb_pch_test_options})
    endforeach()
endfunction()

# Called once every target exists.
function(sb_precompile_headers_everywhere)
    sb_collect_targets(${PROJECT_SOURCE_DIR} targets)
    # The fuzz targets are compiled with sanitizers, which a reused header would have to share.
    list(FILTER targets EXCLUDE REGEX "^(sb_pch_|fuzz_)")
    set(test_programs "")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        foreach(target IN LISTS targets)
            sb_is_test_program(${target} test_program)
            if(test_program)
                list(APPEND test_programs ${target})
            endif()
        endforeach()
    endif()

    sb_make_pch_target(sb_pch_core "${sb_pch_core_headers}" Qt6::Core Qt6::Gui Qt6::DBus)
    sb_make_pch_target(sb_pch_widgets "${sb_pch_core_headers};${sb_pch_widgets_headers}"
        Qt6::Core Qt6::Gui Qt6::DBus Qt6::Widgets)
    if(test_programs)
        sb_make_test_pch_targets()
    endif()
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        sb_skip_pch_for_empty_moc_unit(${target})
        set(prefix sb_pch)
        if(target IN_LIST test_programs)
            set(prefix sb_pch_test)
            target_compile_options(${target} PRIVATE ${sb_pch_test_options})
        endif()
        sb_links(${target} "^Qt6?::Widgets$" widgets)
        if(widgets)
            target_precompile_headers(${target} REUSE_FROM ${prefix}_widgets)
        else()
            target_precompile_headers(${target} REUSE_FROM ${prefix}_core)
        endif()
    endforeach()
endfunction()
