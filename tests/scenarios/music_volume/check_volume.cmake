# Plays SCRIPT with the program REFUGIO on CONTENT and fails unless every expectation of the
# script held, the script dumped at least one object, and every object it dumped carries an
# audio source whose volume is VOLUME (as the events write it: 0.25, 0.375).
foreach(var REFUGIO CONTENT SCRIPT VOLUME EVENTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_volume.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(folder ${EVENTS} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${REFUGIO} run --content ${CONTENT} --events ${EVENTS} ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  file(READ ${EVENTS} events)
  message(FATAL_ERROR "${SCRIPT} did not pass (status ${status}): ${out}${err}\n${events}")
endif()

file(STRINGS ${EVENTS} dumps REGEX "\"event\":\"dump\"")
list(LENGTH dumps count)
if(count EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} dumped nothing to check")
endif()
foreach(dump IN LISTS dumps)
  string(REGEX MATCH "\"path\":\"[^\"]*\"" path "${dump}")
  # Keys come sorted: an audio source's fields end with its volume, just before its type.
  if(NOT dump MATCHES "\"volume\":([-0-9.e]+)},\"type\":\"AudioSource\"")
    message(FATAL_ERROR "${path}: no audio source in the dump: ${dump}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VOLUME)
    message(FATAL_ERROR "${path}: music volume ${CMAKE_MATCH_1}, wanted ${VOLUME}")
  endif()
  message(STATUS "${path}: music volume ${CMAKE_MATCH_1}")
endforeach()
