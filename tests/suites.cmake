# One CTest per GoogleTest suite rather than per case: each case in a process of its own spends
# most of its time starting the process (the more so under the sanitizers), while a suite's
# cases are written to share one. A failing suite's output names its failed cases; one case
# alone runs with the binary's --gtest_filter=Suite.Case.
#
#   refugio_test_suites(TARGET PREFIX prefix [LAUNCHER command...] [LABELS label...]
#                       [ENVIRONMENT VAR=value...] [TIMEOUT seconds])
#
# After each build of TARGET its suites are listed (--gtest_list_tests) and become the tests
# PREFIX.Suite, run by LAUNCHER if given. A suite whose every case skipped itself exits with 77
# (see test_main.cpp), which CTest reports as skipped.
function(refugio_test_suites target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT" "LAUNCHER;LABELS;ENVIRONMENT" ${ARGN})
  # The properties as CTest reads them, each value one bracketed argument.
  set(props "SKIP_RETURN_CODE 77")
  foreach(key LABELS ENVIRONMENT TIMEOUT)
    if(DEFINED arg_${key})
      string(APPEND props " ${key} [==[${arg_${key}}]==]")
    endif()
  endforeach()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(WRITE ${base}_suite_props.txt "${props}")
  string(REPLACE ";" " " launcher "${arg_LAUNCHER}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}> -D PREFIX=${arg_PREFIX}
            "-D LAUNCHER=${launcher}" -D PROPS_FILE=${base}_suite_props.txt
            -D OUT=${base}_suites.cmake -P ${PROJECT_SOURCE_DIR}/tests/list_suites.cmake
    BYPRODUCTS ${base}_suites.cmake
    VERBATIM)
  file(WRITE ${base}_include.cmake
    "if(EXISTS [==[${base}_suites.cmake]==])\n"
    "  include([==[${base}_suites.cmake]==])\n"
    "else()\n"
    "  add_test(${arg_PREFIX}.NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
