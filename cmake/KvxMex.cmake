# kvx_add_mex(NAME SOURCES...)
# Builds the deliverable NAME.mexa64 into the MEX folder of the build.
#
# kvx_add_fixture_mex(NAME [OWN_ENTRY_POINTS] SOURCES...)
# Builds a MEX file that only tests load, into the test MEX folder; it is no deliverable. With
# OWN_ENTRY_POINTS its sources write every entry point themselves, the version one included.
#
# Either is a loadable module built as FindMatlab builds MEX files: default visibility, the
# version source that defines mexfilerequiredapiversion added to its sources, and a version script
# that exports only the five entry points. It finds the host libraries and the device library
# through its run path.
if(WIN32)
  set(KVX_MEX_SUFFIX ".mexw64")
else()
  set(KVX_MEX_SUFFIX ".mexa64")
endif()
set(KVX_MEX_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/mexfunction.map)
set(KVX_MEX_VERSION_SOURCE ${PROJECT_SOURCE_DIR}/platform/host/version/cpp_mexapi_version.cpp)
set(KVX_TEST_MEX_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-mex)

function(_kvx_mex_module name output_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OWN_ENTRY_POINTS" "" "")
  if(arg_OWN_ENTRY_POINTS)
    add_library(${name} MODULE ${arg_UNPARSED_ARGUMENTS})
  else()
    add_library(${name} MODULE ${arg_UNPARSED_ARGUMENTS} ${KVX_MEX_VERSION_SOURCE})
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ${KVX_MEX_SUFFIX}
    LIBRARY_OUTPUT_DIRECTORY ${output_dir}
    LINK_DEPENDS ${KVX_MEX_VERSION_SCRIPT})
  if(WIN32)
    target_compile_definitions(${name} PRIVATE MATLAB_MEX_FILE "DLL_EXPORT_SYM=__declspec(dllexport)")
  else()
    target_compile_definitions(${name} PRIVATE MATLAB_MEX_FILE
      "DLL_EXPORT_SYM=__attribute__((visibility(\"default\")))")
  endif()
  target_compile_options(${name} PRIVATE -fvisibility=default)
  target_link_libraries(${name} PRIVATE kvx_gateway mex MatlabDataArray KorvexM)
  if(WIN32)
    # The module definition file exports the entry points; the DLLs go beside the module.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/mexfunction.def)
    kvx_windows_mex_folder(${output_dir})
  else()
    target_link_options(${name} PRIVATE "LINKER:--version-script=${KVX_MEX_VERSION_SCRIPT}")
  endif()
endfunction()

function(kvx_add_mex name)
  _kvx_mex_module(${name} ${KVX_MEX_OUTPUT_DIR} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KVX_MEX_TARGETS ${name})
endfunction()

function(kvx_add_fixture_mex name)
  _kvx_mex_module(${name} ${KVX_TEST_MEX_OUTPUT_DIR} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KVX_FIXTURE_MEX_TARGETS ${name})
endfunction()
