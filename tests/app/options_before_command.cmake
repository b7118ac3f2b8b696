# The common options mean the same before a command as after it: `refugio --save F run S`
# plays on F, as `refugio run --save F S` does.
#   cmake -DREFUGIO=... -DCONTENT=... -DWORK=... -P options_before_command.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/guardar.scenario "store marca bool true\n")
file(WRITE ${WORK}/leer.scenario "expect store marca true\n")
foreach(order before after)
  set(save ${WORK}/${order}.db)
  if(order STREQUAL before)
    set(first --content ${CONTENT} --save ${save} run)
    set(second --save ${save} --content ${CONTENT} run)
  else()
    set(first run --content ${CONTENT} --save ${save})
    set(second run --save ${save} --content ${CONTENT})
  endif()
  execute_process(COMMAND ${REFUGIO} ${first} ${WORK}/guardar.scenario
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT EXISTS ${save})
    message(FATAL_ERROR "options ${order} the command: no save at ${save} (${status}) ${err}")
  endif()
  execute_process(COMMAND ${REFUGIO} ${second} ${WORK}/leer.scenario
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "options ${order} the command: the save was not read back (${status})\n${out}${err}")
  endif()
endforeach()
