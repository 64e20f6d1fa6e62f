# Test programs (used from tests/, after GoogleTest is found).
#
# kvx_skipped_test(NAME REASON): a test that cannot exist on this system, listed by CTest as
# skipped with its reason.
function(kvx_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
endfunction()

# kvx_add_test_program(NAME [ALLOCATION_FAULTS] SOURCES...)
# Builds the GoogleTest program NAME over the test kit and registers its tests; the deliverables
# and the fixture MEX files are built first, since its tests load them.
# ALLOCATION_FAULTS links the allocation-fault replacements and exports them from the executable,
# so the MEX files it loads and the libraries they use allocate through them too.
function(kvx_add_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ALLOCATION_FAULTS" "" "")
  if(arg_ALLOCATION_FAULTS AND WIN32)
    kvx_skipped_test(${name} "Windows has no symbol interposition: an executable's operator new \
never reaches the MEX files and DLLs, which bind the C++ runtime DLL's own at link time")
    return()
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE kvx_mex_testing KorvexM::testing mex_hooks GTest::gtest_main)
  if(arg_ALLOCATION_FAULTS)
    target_link_libraries(${name} PRIVATE kvx_allocation_faults kvx_replaced_allocation)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  endif()
  get_property(deliverables GLOBAL PROPERTY KVX_MEX_TARGETS)
  get_property(fixture_mex GLOBAL PROPERTY KVX_FIXTURE_MEX_TARGETS)
  add_dependencies(${name} ${deliverables} ${fixture_mex})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
