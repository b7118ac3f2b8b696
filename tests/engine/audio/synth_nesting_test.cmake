# refugio-synth given a sounds table nested far deeper than the content loader allows: one line
# saying so and status 1, as the game's own loader refuses it, not a crash on a spent stack.
#   cmake -DSYNTH=path/to/refugio-synth -DWORK=scratch/folder -P synth_nesting_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPEAT "[" 200000 open)
string(REPEAT "]" 200000 close)
file(WRITE ${WORK}/sounds.json "{\"clic\": {\"recipe\": ${open}${close}}}")
execute_process(COMMAND ${SYNTH} ${WORK}/sounds.json ${WORK}/sounds
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "refugio-synth exited with ${status}, not 1:\n${err}")
endif()
string(STRIP "${err}" err)
if(NOT err STREQUAL "${WORK}/sounds.json: nested deeper than 400 levels")
  message(FATAL_ERROR "refugio-synth said:\n${err}")
endif()
if(EXISTS ${WORK}/sounds)
  message(FATAL_ERROR "refugio-synth wrote sounds from a refused table")
endif()
