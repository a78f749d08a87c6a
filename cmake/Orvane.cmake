# Shared build settings and the two helpers every folder uses: a library made of the
# folder's sources, and a GoogleTest binary per layer labelled with the layer's name.

if(ORVANE_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(ORVANE_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
elseif(NOT ORVANE_SANITIZE STREQUAL "")
    message(FATAL_ERROR "ORVANE_SANITIZE must be empty, 'address' or 'thread', not '${ORVANE_SANITIZE}'")
endif()
# The fuzz targets link the libraries as every test does, so all code is instrumented for the fuzzer;
# only the targets themselves link its runtime (tests/fuzz).
if(ORVANE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(ORVANE_WARNINGS -Wall -Wextra)
if(ORVANE_WERROR)
    list(APPEND ORVANE_WARNINGS -Werror)
endif()
# lld links the large test binaries in a third of the time the default linker takes; without it,
# the default linker serves.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ORVANE_HAS_LLD)
if(ORVANE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Everything keeps only line tables and function names: they are all a crash report's or a failing
# test's backtrace needs, and full descriptions of every type compiled almost twice as long (a
# framework batch: 7.3 s against 4.1 s). A Debug build keeps them whole for the debugger.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
# The tests' own code is compiled unoptimised: it is set-up and assertions that run in moments, and
# optimising GoogleTest's templates was a third of a test batch's compile time. The code under test
# keeps its optimisation in the libraries it lives in.
set(ORVANE_TEST_OPTIONS ${ORVANE_WARNINGS} -O0)

# orvane_unity(<target> [batch size]): the target's files are compiled a few at a time as one source,
# so that the headers they share are read once per batch instead of once per file. It suits a folder
# only while its files keep their file-local names apart. A library's batches are of 16 files, where
# reading the headers is most of a batch's cost (two batches of 8 took 30% more processor time than
# one of 16; one of 32 gained little more); a test's are of 8, as a test file is edited and rebuilt
# far more often than it is built from scratch. A batch hides what a file forgot to include when an
# earlier file of it brought that in: with ORVANE_UNITY off every source is compiled alone.
function(orvane_unity target)
    if(NOT ORVANE_UNITY)
        return()
    endif()
    set(batchSize 8)
    if(ARGC GREATER 1)
        set(batchSize ${ARGV1})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batchSize})
    # File-local types live in anonymous namespaces, which GCC accepts in a main file but warns
    # about in an included one, as every file of a batch is.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    # X11's headers define macros with everyday names (None, Bool, Status) that would break the files
    # built after them in a batch: a file that includes them is compiled on its own.
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        if(source MATCHES "\\.cpp$" AND EXISTS ${source})
            file(STRINGS ${source} x11Includes REGEX "^#include <X11/")
            if(x11Includes)
                set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endif()
    endforeach()
endfunction()

# orvane_library(<name> [UNITY] [DEPENDS targets...]): a static library of every .cpp in the folder,
# built as one source a few files at a time with UNITY (orvane_unity).
function(orvane_library name)
    cmake_parse_arguments(ARG "UNITY" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        # A layer whose first sources are still to come: its name already links.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    if(ARG_UNITY)
        orvane_unity(${name} 16)
    endif()
endfunction()

# orvane_test(<layer> [UNITY] [DEPENDS targets...]): <layer>_tests from every .cpp in the folder,
# each test registered with CTest under the label <layer>.
# UNITY compiles the folder's files a few at a time as one source (orvane_unity): GoogleTest's
# templates are then built once per batch instead of once per file, which is most of what a small
# test file costs.
function(orvane_test layer)
    cmake_parse_arguments(ARG "UNITY" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${layer}_tests ${sources})
    target_compile_options(${layer}_tests PRIVATE ${ORVANE_TEST_OPTIONS})
    if(ARG_UNITY)
        orvane_unity(${layer}_tests)
    endif()
    target_compile_definitions(${layer}_tests PRIVATE ORVANE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    target_link_libraries(${layer}_tests PRIVATE ${ARG_DEPENDS} orvane_testsupport orvane_testmain GTest::gmock)
    gtest_discover_tests(${layer}_tests
        PROPERTIES LABELS ${layer} TIMEOUT 120
        DISCOVERY_TIMEOUT 60)
endfunction()

# orvane_standalone_headers(<target> <headers>...): an object library that compiles each header (a
# path from the source tree's top) alone, so that a header which leans on what its includers happened
# to include first fails the build.
function(orvane_standalone_headers target)
    set(sources)
    foreach(header IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${header} name)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}/${name}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
        list(APPEND sources ${source})
    endforeach()
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${ORVANE_WARNINGS})
endfunction()
