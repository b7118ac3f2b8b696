# Writes OUT: one add_test per GoogleTest suite of EXECUTABLE (see suites.cmake).
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()
file(READ ${PROPS_FILE} props)
separate_arguments(launcher UNIX_COMMAND "${LAUNCHER}")
set(launch "")
foreach(word ${launcher})
  string(APPEND launch " [==[${word}]==]")
endforeach()
set(script "")
# Only the names: the comments ("# GetParam() = ...") may hold anything.
string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line ${lines})
  # A suite's line starts in the first column: "Suite." or "Prefix/Suite."; its cases are
  # indented below it.
  if(line MATCHES "^([^ ]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      continue()
    endif()
    set(name ${PREFIX}.${suite})
    string(APPEND script
      "add_test([==[${name}]==]${launch} [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ${props})\n")
  endif()
endforeach()
file(WRITE ${OUT}.part "${script}")
file(RENAME ${OUT}.part ${OUT})
