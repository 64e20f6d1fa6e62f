# kvx_add_mex(NAME SOURCES...)
# Builds the deliverable NAME.mexa64 into the MEX folder of the build.
#
# kvx_add_test_mex(NAME SOURCES...)
# Builds a MEX file used only by tests into the test MEX folder; it is no deliverable.
#
# Either is a loadable module that exports only the MEX entry points and finds the host
# libraries and the device library through its run path.
set(KVX_MEX_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/mexfunction.map)
set(KVX_TEST_MEX_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-mex)

function(_kvx_mex_module name output_dir)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".mexa64"
    LIBRARY_OUTPUT_DIRECTORY ${output_dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${KVX_MEX_VERSION_SCRIPT})
  target_link_libraries(${name} PRIVATE kvx_gateway mex MatlabDataArray KorvexM)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${KVX_MEX_VERSION_SCRIPT}")
endfunction()

function(kvx_add_mex name)
  _kvx_mex_module(${name} ${KVX_MEX_OUTPUT_DIR} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KVX_MEX_TARGETS ${name})
endfunction()

function(kvx_add_test_mex name)
  _kvx_mex_module(${name} ${KVX_TEST_MEX_OUTPUT_DIR} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KVX_TEST_MEX_TARGETS ${name})
endfunction()
