# Runs the fuzzer for SECONDS on a fresh copy of the seed corpus in WORK.
# cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DSECONDS=... -DOPTIONS=... -P RunFuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} ${OPTIONS} -max_total_time=${SECONDS} -print_final_stats=1
          -artifact_prefix=${WORK}/findings/ ${WORK}/corpus
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (exit ${status}); the input is in ${WORK}/findings")
endif()
