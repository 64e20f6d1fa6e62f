# The installed toolbox on Windows. There is no run path: a program finds its DLLs in its own
# folder, and a MEX file the DLLs it imports in its own folder. So the toolbox folder holds the MEX
# files, their help texts and every DLL they import; the program folder holds the runner with the
# DLLs it imports. Import libraries are not installed: nothing links against the installed tree.

_kvx_install_relative(_kvx_bin_to_toolbox "${CMAKE_INSTALL_BINDIR}" "${KVX_INSTALL_TOOLBOXDIR}")
set_target_properties(mexrun PROPERTIES KVX_INSTALLED_TOOLBOX "${_kvx_bin_to_toolbox}")

set(_kvx_help_texts ${KVX_HELP_TEXT_DIR}/Contents.m)
foreach(_kvx_mex IN LISTS _kvx_mex_targets)
  list(APPEND _kvx_help_texts ${KVX_HELP_TEXT_DIR}/${_kvx_mex}.m)
endforeach()

install(TARGETS ${_kvx_mex_targets} LIBRARY DESTINATION ${KVX_INSTALL_TOOLBOXDIR})
install(FILES ${_kvx_help_texts} DESTINATION ${KVX_INSTALL_TOOLBOXDIR})
install(FILES $<TARGET_FILE:KorvexM> $<TARGET_FILE:mex> $<TARGET_FILE:MatlabDataArray> ${KVX_WINDOWS_RUNTIME_DLLS}
  DESTINATION ${KVX_INSTALL_TOOLBOXDIR})
install(FILES ${KVX_DEFAULT_BENCH} DESTINATION ${KVX_INSTALL_TOOLBOXDIR} RENAME KorvexM-default-bench.toml)
install(TARGETS mexrun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES $<TARGET_FILE:mex> $<TARGET_FILE:MatlabDataArray> ${KVX_WINDOWS_RUNTIME_DLLS}
  DESTINATION ${CMAKE_INSTALL_BINDIR})
