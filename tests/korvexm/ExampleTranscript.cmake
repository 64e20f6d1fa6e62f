# Runs an example script with mexrun on its own bench and compares what it
# prints with the golden transcript.
# cmake -DMEXRUN=... -DBENCH=... -DSCRIPT=... -DGOLDEN=... [-DEMULATOR=...] -P ExampleTranscript.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KORVEXM_SIM_BENCH=${BENCH} ${EMULATOR} ${MEXRUN} ${SCRIPT}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mexrun ended with ${status}:\n${out}${err}")
endif()
file(READ ${GOLDEN} golden)
if(NOT out STREQUAL golden)
  get_filename_component(name ${SCRIPT} NAME_WE)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.out "${out}")
  message(FATAL_ERROR "the transcript differs from ${GOLDEN}; this run's is in ${CMAKE_CURRENT_BINARY_DIR}/${name}.out")
endif()
