# kvx_configure_help_texts(DESTINATION [FUNCTIONS_ONLY])
# Lays out the toolbox's help texts in DESTINATION, the folder that the runner's help, the
# installed toolbox and the real-MATLAB build take them from: each function's KVX_*.m as it is,
# and Contents.m made from Contents.m.in with the calling project's PROJECT_VERSION, so the
# version lives only in the project() call. FUNCTIONS_ONLY leaves Contents.m out. A changed text
# reconfigures the build.
set(KVX_HELP_TEXT_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../toolbox)

function(kvx_configure_help_texts destination)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FUNCTIONS_ONLY" "" "")
  file(GLOB texts ${KVX_HELP_TEXT_SOURCE}/KVX_*.m)
  foreach(text IN LISTS texts)
    get_filename_component(name ${text} NAME)
    configure_file(${text} ${destination}/${name} COPYONLY)
  endforeach()
  if(NOT arg_FUNCTIONS_ONLY)
    configure_file(${KVX_HELP_TEXT_SOURCE}/Contents.m.in ${destination}/Contents.m @ONLY)
  endif()
endfunction()
