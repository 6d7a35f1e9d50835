# sb_add_test(<name> SOURCES ... [LIBS ...] [ENV VAR=value ...] [RUNS suffix:VAR=value ...] [OWN_BUS])
# Builds one QtTest executable and registers it with CTest, headless. Each RUNS entry registers
# the same executable once more as <name>_<suffix> with one extra environment setting, which is
# how the date tests run under several time zones. OWN_BUS runs the test on a session bus of its
# own, for tests that register services there and must not meet the other tests' messages.
function(sb_add_test name)
    cmake_parse_arguments(T "OWN_BUS" "" "SOURCES;LIBS;ENV;RUNS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE test_support Qt6::Test ${T_LIBS})
    set(base_env "QT_QPA_PLATFORM=offscreen" ${T_ENV})
    set(command ${name})
    if(T_OWN_BUS)
        set(command dbus-run-session -- $<TARGET_FILE:${name}>)
    endif()
    if(T_RUNS)
        foreach(run IN LISTS T_RUNS)
            string(REPLACE ":" ";" parts "${run}")
            list(GET parts 0 suffix)
            list(GET parts 1 setting)
            add_test(NAME ${name}_${suffix} COMMAND ${command})
            set_tests_properties(${name}_${suffix} PROPERTIES
                ENVIRONMENT "${base_env};${setting}" TIMEOUT 300)
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${command})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${base_env}" TIMEOUT 300)
    endif()
endfunction()
