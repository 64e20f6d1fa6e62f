# The MEX sources build unchanged inside a real MATLAB only if they include nothing of the
# stand-in's own: fails when a file of the given folders includes anything but the platform's
# public headers, the device library's header, the frame's own headers and the standard library.
#
# cmake -DROOT=<source tree> -DFOLDERS=<;-list relative to ROOT> -P check_includes.cmake

cmake_minimum_required(VERSION 3.25)

set(allowed_quoted "mex.hpp" "mexAdapter.hpp" "MatlabDataArray.hpp" "KorvexM.h")
set(faults "")
set(checked 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.h")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        if(header IN_LIST allowed_quoted OR header MATCHES "^gateway/[A-Za-z]+\\.hpp$")
          continue()
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([a-z_]+)>")
        # A standard library header: a lower-case name without extension.
        continue()
      endif()
      file(RELATIVE_PATH where "${ROOT}" "${source}")
      list(APPEND faults "${where}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${FOLDERS}")
endif()
if(faults)
  list(JOIN faults "\n  " listing)
  message(FATAL_ERROR "includes outside the platform's public headers:\n  ${listing}")
endif()
message(STATUS "${checked} files include only the platform's public headers, KorvexM.h, the frame and the standard library")
