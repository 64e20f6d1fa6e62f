# kvx_add_mex(NAME SOURCES...)
# Builds NAME.mexa64: a loadable module that exports only the MEX entry points
# and finds the host libraries and the device library through its run path.
set(KVX_MEX_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/mexfunction.map)

function(kvx_add_mex name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".mexa64"
    LIBRARY_OUTPUT_DIRECTORY ${KVX_MEX_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${KVX_MEX_VERSION_SCRIPT})
  target_link_libraries(${name} PRIVATE kvx_gateway mex MatlabDataArray KorvexM)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${KVX_MEX_VERSION_SCRIPT}")
  set_property(GLOBAL APPEND PROPERTY KVX_MEX_TARGETS ${name})
endfunction()
