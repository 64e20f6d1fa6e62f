# The installed toolbox on Windows. There is no run path: a program finds its DLLs in its own
# folder, and a MEX file the DLLs it imports in its own folder. So the toolbox folder holds the MEX
# files, their help texts and every DLL they import; the program folder holds the runner with the
# DLLs it imports. Import libraries are not installed: nothing links against the installed tree.

# The MEX files, their help texts and the runner are installed by KvxInstall.cmake.
install(FILES $<TARGET_FILE:KorvexM> $<TARGET_FILE:mex> $<TARGET_FILE:MatlabDataArray> ${KVX_WINDOWS_RUNTIME_DLLS}
  DESTINATION ${KVX_INSTALL_TOOLBOXDIR})
install(FILES ${KVX_DEFAULT_BENCH} DESTINATION ${KVX_INSTALL_TOOLBOXDIR} RENAME KorvexM-default-bench.toml)
install(FILES $<TARGET_FILE:mex> $<TARGET_FILE:MatlabDataArray> ${KVX_WINDOWS_RUNTIME_DLLS}
  DESTINATION ${CMAKE_INSTALL_BINDIR})
