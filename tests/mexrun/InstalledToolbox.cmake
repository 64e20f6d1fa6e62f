# Installs the build tree into PREFIX, moves the installed tree elsewhere, and runs the installed
# runner from there with no library path and no --path: only the installed layout and its
# $ORIGIN run paths can make the calls below work.
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch folder> -P InstalledToolbox.cmake
file(REMOVE_RECURSE ${PREFIX} ${PREFIX}-moved)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(RENAME ${PREFIX} ${PREFIX}-moved)
set(root ${PREFIX}-moved)

foreach(name KVX_OpenS KVX_Close KVX_eReadName KVX_eWriteNames KVX_ErrorToString)
  foreach(file toolbox/${name}.mexa64 toolbox/${name}.m)
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
endforeach()
foreach(file toolbox/Contents.m lib/libKorvexM.so bin/mexrun)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# A help text that only the installed toolbox folder holds shows that folder is the path.
file(WRITE ${root}/toolbox/OnlyInstalled.m "%OnlyInstalled  found in the installed toolbox\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${root}/bin/mexrun -e
          "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n[v, err] = KVX_eReadName(h, \"PRODUCT_ID\")\nerr = KVX_Close(h)\nhelp OnlyInstalled"
  WORKING_DIRECTORY ${root}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
set(expected "v =\n   100\nerr =\n  int32\n   0\nerr =\n  int32\n   0\nOnlyInstalled  found in the installed toolbox\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "installed runner gave status ${status}\n--- out\n${out}--- err\n${err}--- expected\n${expected}")
endif()
file(REMOVE_RECURSE ${root})
message(STATUS "installed toolbox runs from a moved tree")
