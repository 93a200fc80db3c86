# Test programs and the code they are built from.
#
# Test code is compiled at -O1 whatever the build's level: it drives the
# product code, which keeps the build's optimisation, and -O1 compiles in
# about half the time of -O3 while keeping the warnings that need an
# optimiser. GoogleTest's header and the standard headers the tests share are
# precompiled twice, once for test programs (position-independent
# executables) and once for object libraries of test code compiled once for
# several programs: a precompiled header serves only code compiled with the
# same options. Only system headers go in, so that the compiler cache gives
# every clone the same precompiled header, and with it hits for the code
# compiled against it.
set(VARNO_TEST_OPTIONS -O1)

add_executable(varno_test_pch_program tests/support/pch_donor.cpp)
add_library(varno_test_pch_objects OBJECT tests/support/pch_donor.cpp)
foreach(donor varno_test_pch_program varno_test_pch_objects)
  target_compile_options(${donor} PRIVATE ${VARNO_TEST_OPTIONS})
  target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gtest_main)
  target_precompile_headers(${donor} PRIVATE
    <gtest/gtest.h> <filesystem> <functional> <map> <memory> <string> <vector>)
endforeach()

# Compiles `target` as test code. A target whose options differ from the
# donors' in more than definitions and include folders passes NO_PCH.
function(varno_test_code target)
  cmake_parse_arguments(arg "NO_PCH" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${VARNO_TEST_OPTIONS})
  target_link_libraries(${target} PRIVATE GTest::gtest varno_test_support)
  if(NOT arg_NO_PCH)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} REUSE_FROM varno_test_pch_program)
    else()
      target_precompile_headers(${target} REUSE_FROM varno_test_pch_objects)
    endif()
  endif()
endfunction()

# Test code compiled once and linked into several test programs, as
# $<TARGET_OBJECTS:target> among their sources.
function(varno_test_objects target)
  add_library(${target} OBJECT ${ARGN})
  varno_test_code(${target})
endfunction()

# A unit test program; its cases are discovered by CTest.
function(varno_test target)
  add_executable(${target} ${ARGN})
  varno_test_code(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "${VARNO_DIST_LIB}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VARNO_DIST=${VARNO_DIST}")
endfunction()

# Qt compiles the code of its users position-independent (-fPIC), as the
# object libraries' precompiled header is made.
function(varno_test_with_qt target)
  set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM varno_test_pch_objects)
endfunction()

# Definitions that hold absolute paths of this clone or its build, set only
# on the sources that use them: the target's other sources compile the same
# in every clone and so hit the compiler cache of another one.
#   varno_path_definitions(SOURCES file... DEFINITIONS NAME="path"...)
function(varno_path_definitions)
  cmake_parse_arguments(arg "" "" "SOURCES;DEFINITIONS" ${ARGN})
  set_property(SOURCE ${arg_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS ${arg_DEFINITIONS})
endfunction()
