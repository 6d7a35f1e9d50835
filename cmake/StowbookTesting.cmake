# sb_add_test(<name> SOURCES ... [LIBS ...] [ENV VAR=value ...] [RUNS suffix:VAR=value ...])
# Builds one QtTest executable and registers it with CTest, headless. Each RUNS entry registers
# the same executable once more as <name>_<suffix> with one extra environment setting, which is
# how the date tests run under several time zones.
function(sb_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV;RUNS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE test_support Qt6::Test ${T_LIBS})
    set(base_env "QT_QPA_PLATFORM=offscreen" ${T_ENV})
    if(T_RUNS)
        foreach(run IN LISTS T_RUNS)
            string(REPLACE ":" ";" parts "${run}")
            list(GET parts 0 suffix)
            list(GET parts 1 setting)
            add_test(NAME ${name}_${suffix} COMMAND ${name})
            set_tests_properties(${name}_${suffix} PROPERTIES
                ENVIRONMENT "${base_env};${setting}" TIMEOUT 300)
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${base_env}" TIMEOUT 300)
    endif()
endfunction()
