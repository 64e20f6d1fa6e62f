# Runs the fuzzer for SECONDS on a fresh copy of the seed corpus in WORK, printing its newest status
# line every 10 s. With SECONDS_ENV, an environment variable of that name, when set, gives SECONDS.
# cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DSECONDS=... [-DSECONDS_ENV=NAME] -DOPTIONS=... -P RunFuzzer.cmake
if(SECONDS_ENV AND DEFINED ENV{${SECONDS_ENV}})
  set(SECONDS "$ENV{${SECONDS_ENV}}")
  if(NOT SECONDS MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${SECONDS_ENV} must be a whole number of seconds above 0, not \"${SECONDS}\"")
  endif()
endif()
message(STATUS "fuzzing for ${SECONDS} s")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
set(log ${WORK}/fuzzer.log)
execute_process(
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/Progress.sh ${log}
          ${FUZZER} ${OPTIONS} -max_total_time=${SECONDS} -print_final_stats=1
          -artifact_prefix=${WORK}/findings/ ${WORK}/corpus
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ ${log} output)
  message(FATAL_ERROR "${output}\nthe fuzzer found a fault (exit ${status}); the input is in ${WORK}/findings")
endif()
file(STRINGS ${log} summary REGEX "^(#[0-9]+[ \t]+DONE|stat::)")
list(JOIN summary "\n" summary)
message(STATUS "the fuzzer found no fault\n${summary}")
