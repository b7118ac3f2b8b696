# `refugio play` refuses what it cannot do, before any window opens, and says why.
#   cmake -DREFUGIO=... -DCONTENT=... -DWORK=... -P play_command_line.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# One case a string: what it is | its arguments, split at commas | what the message says.
set(cases
    "--frames 0|--capture,${WORK}/x.png,--frames,0|--frames must be 1 or more"
    "--frames -2|--capture,${WORK}/x.png,--frames,-2|--frames must be 1 or more"
    "a missing folder|--capture,${WORK}/no/x.png,--frames,5|there is no folder ${WORK}/no"
    "missing content|--content,${WORK}/nada,--capture,${WORK}/x.png|no content folder at \"${WORK}/nada\"")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 what)
  list(GET parts 1 args)
  list(GET parts 2 says)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${REFUGIO} play --save ${WORK}/save.db ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "${what}: exit status ${status}, wanted 2\n${out}${err}")
  endif()
  string(FIND "${err}" "${says}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: the message does not say \"${says}\":\n${err}")
  endif()
endforeach()
