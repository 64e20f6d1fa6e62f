# Lays out a MATLAB-shaped folder from the stand-in host, where CMake's FindMatlab looks for the
# parts of a full MATLAB on 64-bit Linux:
#   extern/include        mex.hpp, mexAdapter.hpp, MatlabDataArray.hpp and their folders, mex.h
#   extern/version        the version sources matlab_add_mex adds to each MEX file
#   extern/lib/glnxa64    c_exportsmexfileversion.map, the export map it links MEX files with
#   bin/glnxa64           libmex.so, libMatlabDataArray.so and an empty libmx.so
#   bin/matlab, mexext    the programs it runs for the version and for the MEX file extension
# The folder is made anew each time; copies keep their sources' time stamps, so a build against
# it recompiles only what changed.
#
# Usage: cmake -DSHAPE_DIR=<folder> -DHOST_DIR=<platform/host> -DSTAND_INS=<this folder>
#              -DEXPORT_MAP=<map> -DLIBRARIES=<lib;...> -P MakeShape.cmake
foreach(input IN ITEMS SHAPE_DIR HOST_DIR STAND_INS EXPORT_MAP LIBRARIES)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "MakeShape.cmake needs -D${input}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${SHAPE_DIR})
file(COPY ${HOST_DIR}/include/ ${STAND_INS}/mex.h DESTINATION ${SHAPE_DIR}/extern/include)
file(COPY ${HOST_DIR}/version/cpp_mexapi_version.cpp ${HOST_DIR}/version/c_mexapi_version.c
  DESTINATION ${SHAPE_DIR}/extern/version)
file(MAKE_DIRECTORY ${SHAPE_DIR}/extern/lib/glnxa64)
file(COPY_FILE ${EXPORT_MAP} ${SHAPE_DIR}/extern/lib/glnxa64/c_exportsmexfileversion.map)
file(COPY ${LIBRARIES} DESTINATION ${SHAPE_DIR}/bin/glnxa64)
file(COPY ${STAND_INS}/bin/matlab ${STAND_INS}/bin/mexext DESTINATION ${SHAPE_DIR}/bin)
