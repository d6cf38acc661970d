# Tests on an X display each start a virtual display of their own on a free
# number: <script> WxHxD command... (scripts/xvfb-test.sh).
set(KESTRUNE_XVFB_TEST ${PROJECT_SOURCE_DIR}/scripts/xvfb-test.sh)

# One test executable per folder: kestrune_add_tests(<name> SOURCES ... LIBS ...)
# The fuzz build declares it (folders may name it) but leaves it out of the build.
function(kestrune_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(KESTRUNE_FUZZ)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # The tests' own sources carry little of the run's work and most of the
  # build's (gtest's and Qt's templates): they are compiled with -Og, the
  # sanitizer build's unoptimised, while the libraries they call keep the
  # build's level.
  if(KESTRUNE_TEST_OPTIMIZATION)
    target_compile_options(${name} PRIVATE ${KESTRUNE_TEST_OPTIMIZATION})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kestrune_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KESTRUNE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
