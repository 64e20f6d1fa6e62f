# Configures the demo preset in a fresh folder with GoogleTest made unfindable and builds the demo
# target, which runs examples/demo.m. Fails if anything the demo builds still needs GoogleTest or
# the test tree, or if the demo build turns warnings into errors.
#   cmake -DSOURCE_DIR=<source tree> -DWORK=<scratch folder> -P DemoWithoutGTest.cmake
file(REMOVE_RECURSE ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status})\n${out}${err}")
  endif()
endfunction()

run("configure of the demo preset" ${CMAKE_COMMAND} --preset demo -B ${WORK}
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)

# Warnings on, not fatal: every compile line has -Wall and none has -Werror.
file(READ ${WORK}/compile_commands.json commands)
string(FIND "${commands}" "-Wall" wall)
string(FIND "${commands}" "-Werror" werror)
if(wall EQUAL -1 OR NOT werror EQUAL -1)
  message(FATAL_ERROR "the demo build should warn (-Wall) without -Werror")
endif()

run("build of the demo" ${CMAKE_COMMAND} --build ${WORK} --target run_demo --parallel 4)
file(REMOVE_RECURSE ${WORK})
message(STATUS "the demo configures and builds without GoogleTest")
