# Precompiled headers: the standard library, fmt and JSON headers are parsed once per build instead of
# once per file, which is most of the compile time on a small machine. The compiler checks each use and
# falls back to plain parsing when one does not fit, so this never changes what a file means.
option(BB_PCH "Use precompiled headers" ON)
function(bb_add_pch_targets)
    if(NOT BB_PCH)
        return()
    endif()
    add_library(bb_pch STATIC "${CMAKE_SOURCE_DIR}/cmake/pch/pch.cpp")
    target_link_libraries(bb_pch PRIVATE spdlog::spdlog nlohmann_json::nlohmann_json)
    target_precompile_headers(bb_pch PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/common.h")
    if(BB_BUILD_TESTS)
        add_library(bb_pch_tests STATIC "${CMAKE_SOURCE_DIR}/cmake/pch/pch.cpp")
        target_link_libraries(bb_pch_tests PRIVATE spdlog::spdlog nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
        target_precompile_headers(bb_pch_tests PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/tests.h")
    endif()
endfunction()

function(bb_use_pch target from)
    if(BB_PCH)
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()

# One library per source folder: every .cpp below src/<folder> goes into target bb_<name>.
# New files are picked up at build time (CONFIGURE_DEPENDS), so adding a file never needs a CMake edit.
function(bb_library name folder)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${CMAKE_SOURCE_DIR}/src/${ex}/")
    endforeach()
    if(sources)
        add_library(bb_${name} STATIC ${sources})
        if(BB_UNITY_SOURCES)
            set_target_properties(bb_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BB_UNITY_SOURCES})
        endif()
        target_include_directories(bb_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(bb_${name} PUBLIC ${ARG_DEPS})
        target_compile_definitions(bb_${name} PUBLIC BB_ASSETS_DIR="${BB_ASSETS_DIR}")
        bb_use_pch(bb_${name} bb_pch)
    else()
        add_library(bb_${name} INTERFACE)
        target_include_directories(bb_${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(bb_${name} INTERFACE ${ARG_DEPS})
        target_compile_definitions(bb_${name} INTERFACE BB_ASSETS_DIR="${BB_ASSETS_DIR}")
    endif()
endfunction()

# Test programs compiled as a few large files (BB_UNITY_TESTS = test files per compiled file, 0 = off):
# the headers and the test framework's templates are then compiled once per batch, which roughly
# halves the test build on a small machine. Test files keep their helpers distinct for this
# (shared ones live in tests/support).
set(BB_UNITY_TESTS 0 CACHE STRING "Test files per compiled unit (0: one each)")
set(BB_UNITY_SOURCES 0 CACHE STRING "Library source files per compiled unit (0: one each)")

# One test executable per test folder: every *_test.cpp below tests/<folder>. WHOLE_ONLY: the program
# runs only whole and shuffled, not also case by case (for long programs, where that would double the
# time; a failing case is named in the run's output all the same).
function(bb_test_folder name folder)
    cmake_parse_arguments(ARG "WHOLE_ONLY" "" "DEPS;LABELS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_include_directories(test_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock bb_test_main)
    target_compile_definitions(test_${name} PRIVATE BB_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    bb_use_pch(test_${name} bb_pch_tests)
    if(BB_UNITY_TESTS)
        set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BB_UNITY_TESTS})
    endif()
    if(NOT ARG_WHOLE_ONLY)
        # Properties with lists (labels, environment) would be flattened by the discovery call, so they
        # are set by an include file that runs after the discovered tests are defined.
        gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST TEST_LIST test_${name}_TESTS)
        set(props "${CMAKE_CURRENT_BINARY_DIR}/test_${name}_props.cmake")
        file(WRITE "${props}" "foreach(t IN LISTS test_${name}_TESTS)\n  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${name};${ARG_LABELS}\" ENVIRONMENT \"SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy\")\nendforeach()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${props}")
    endif()
    # Each case above runs in a process of its own; this runs the whole program once more in one
    # process, in a shuffled order, so that a test depending on another's leftovers fails. The order's
    # seed is printed; GTEST_RANDOM_SEED (scripts/test sets it) repeats an order, else it is new each run.
    add_test(NAME test_${name}.shuffled COMMAND test_${name} --gtest_shuffle)
    set_tests_properties(test_${name}.shuffled PROPERTIES LABELS "${name};shuffled;${ARG_LABELS}"
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

function(bb_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
