# How a folder becomes a library, a test program or a benchmark.

include(GoogleTest)

# Qt Test defines macros that differ by folder, which would keep the tests from sharing a precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# A precompiled header, built once and shared through the PCH argument of the functions below.
function(trevalon_pch name)
    cmake_parse_arguments(arg "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${name}.cpp CONTENT "// Carries a precompiled header.\n")
    add_library(pch_${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
    target_link_libraries(pch_${name} PUBLIC ${arg_LINKS})
    target_precompile_headers(pch_${name} PRIVATE ${arg_HEADERS})
endfunction()

set(standard_headers <algorithm> <array> <chrono> <cstdint> <deque> <filesystem> <functional> <map> <memory>
                     <optional> <set> <span> <string> <unordered_map> <vector>)
trevalon_pch(plain HEADERS ${standard_headers})
trevalon_pch(widgets HEADERS ${standard_headers} <QtWidgets> LINKS Qt6::Widgets)
trevalon_pch(plain_test HEADERS ${standard_headers} <gmock/gmock.h> LINKS GTest::gmock)
trevalon_pch(widgets_test HEADERS ${standard_headers} <gmock/gmock.h> <QtWidgets> <QTest>
             LINKS GTest::gmock Qt6::Widgets Qt6::Test)

function(_trevalon_sources target folder)
    cmake_parse_arguments(arg "" "PCH" "LINKS;EXCEPT" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp ${folder}/*.h)
    foreach(exception IN LISTS arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${folder}/${exception}")
    endforeach()
    target_sources(${target} PRIVATE ${sources})
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
    if(arg_PCH)
        target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:pch_${arg_PCH},LINK_LIBRARIES>)
        target_precompile_headers(${target} REUSE_FROM pch_${arg_PCH})
    endif()
endfunction()

# trevalon_library(FOLDER [PCH name] [LINKS ...] [EXCEPT path ...])
# Headers are included as "FOLDER/Unit.h". A library sees only the folders that it links, so an include that goes
# against the layering does not compile.
function(trevalon_library folder)
    add_library(${folder} STATIC)
    _trevalon_sources(${folder} ${folder} ${ARGN})
    set(include_dir ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${include_dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${include_dir}/${folder} SYMBOLIC)
    target_include_directories(${folder} PUBLIC ${include_dir})
endfunction()

# Compiles the files of resources/FOLDER into a library, as ":/FOLDER/...".
function(trevalon_resources target folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${folder}/*)
    qt_add_resources(${target} ${folder} PREFIX / BASE ${PROJECT_SOURCE_DIR}/resources FILES ${files})
endfunction()

# trevalon_program_file(NAME FOLDER [EXECUTABLE])
# Puts resources/NAME into FOLDER below the program's own, both in the build and in an installation.
function(trevalon_program_file name folder)
    cmake_parse_arguments(arg "EXECUTABLE" "" "" ${ARGN})
    set(file ${PROJECT_SOURCE_DIR}/resources/${name})
    configure_file(${file} ${TREVALON_PROGRAM_DIR}/${folder}/${name} COPYONLY)
    if(arg_EXECUTABLE)
        install(PROGRAMS ${file} DESTINATION ${folder})
    else()
        install(FILES ${file} DESTINATION ${folder})
    endif()
endfunction()

# trevalon_tests(FOLDER [PCH name] [LINKS ...]): the program FOLDER_tests. ctest runs each test in its own process.
function(trevalon_tests folder)
    add_executable(${folder}_tests)
    _trevalon_sources(${folder}_tests ${folder} ${ARGN})
    gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         TEST_PREFIX "${folder}." PROPERTIES TIMEOUT 240)
endfunction()

# trevalon_fuzzer(NAME [PCH name] [LINKS ...] [UNITS ...]): the libFuzzer program fuzzers/NAME from tests/fuzz/NAME/,
# which scripts/fuzz runs. Only the preset "fuzz" gives it the coverage of the libraries. UNITS of src/ are compiled
# into it, which spares the build their whole library.
add_custom_target(fuzz_targets)
function(trevalon_fuzzer name)
    cmake_parse_arguments(arg "" "PCH" "LINKS;UNITS" ${ARGN})
    add_executable(${name}_fuzzer EXCLUDE_FROM_ALL)
    _trevalon_sources(${name}_fuzzer fuzz/${name} PCH ${arg_PCH} LINKS ${arg_LINKS})
    if(arg_UNITS)
        list(TRANSFORM arg_UNITS REPLACE ".+" "${PROJECT_SOURCE_DIR}/src/\\0.cpp")
        target_sources(${name}_fuzzer PRIVATE ${arg_UNITS})
        target_include_directories(${name}_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/src)
        target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name}_fuzzer PROPERTIES OUTPUT_NAME ${name}
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    add_dependencies(fuzz_targets ${name}_fuzzer)
endfunction()

# trevalon_benchmark(NAME [LINKS ...]): the program NAME_bench from bench/NAME/, which scripts/bench runs.
function(trevalon_benchmark folder)
    add_executable(${folder}_bench)
    _trevalon_sources(${folder}_bench ${folder} ${ARGN})
    target_link_libraries(${folder}_bench PRIVATE benchmark::benchmark)
    add_dependencies(benchmarks ${folder}_bench)
endfunction()
