# Builds one case twice: as written, which must succeed, and with KVX_FAULT defined, which must
# fail with a diagnostic matching EXPECT. So a case cannot pass by breaking for another reason.
#
# cmake -DCXX=<compiler> -DFLAGS=<;-list> -DSOURCES=<;-list> -DLINK=<;-list or empty>
#       -DEXPECT=<regex> -DWORK=<folder> -P check_build.cmake
# Without LINK each source is only compiled; with LINK the objects are linked into a shared
# library together with the LINK arguments.

cmake_minimum_required(VERSION 3.25)

function(build_case fault out_status out_log)
  set(defines "")
  if(fault)
    set(defines -DKVX_FAULT)
  endif()
  set(objects "")
  set(log "")
  set(index 0)
  foreach(source IN LISTS SOURCES)
    math(EXPR index "${index} + 1")
    set(object "${WORK}/unit${index}${fault}.o")
    execute_process(COMMAND ${CXX} ${FLAGS} ${defines} -c ${source} -o ${object}
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(APPEND log "${out}${err}")
    if(NOT status EQUAL 0)
      set(${out_status} ${status} PARENT_SCOPE)
      set(${out_log} "${log}" PARENT_SCOPE)
      return()
    endif()
    list(APPEND objects ${object})
  endforeach()
  if(LINK)
    execute_process(COMMAND ${CXX} -shared ${objects} ${LINK} -o "${WORK}/linked${fault}.so"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(APPEND log "${out}${err}")
    set(${out_status} ${status} PARENT_SCOPE)
  else()
    set(${out_status} 0 PARENT_SCOPE)
  endif()
  set(${out_log} "${log}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK}")
build_case("" sound_status sound_log)
if(NOT sound_status EQUAL 0)
  message(FATAL_ERROR "The case without its fault does not build:\n${sound_log}")
endif()
build_case(1 fault_status fault_log)
if(fault_status EQUAL 0)
  message(FATAL_ERROR "The case with its fault builds, but must not")
endif()
if(NOT fault_log MATCHES "${EXPECT}")
  message(FATAL_ERROR "The case with its fault fails for another reason than /${EXPECT}/:\n${fault_log}")
endif()
message(STATUS "fails as it must: ${CMAKE_MATCH_0}")
