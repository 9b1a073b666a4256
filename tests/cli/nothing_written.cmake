# Bad invocations of the game, each with a data folder, a log and a state dump to write: every one
# must exit 2 with one line on standard error, print nothing on standard output, and leave the
# scratch folder as it found it (no data folder, no log, no dump). Run as
#   cmake -DJAYWALK=<game> -DWORK=<scratch parent> -P nothing_written.cmake
string(RANDOM LENGTH 12 _tag)
set(_s "${WORK}/nothing-written-${_tag}")
file(REMOVE_RECURSE "${_s}")
file(MAKE_DIRECTORY "${_s}")
execute_process(COMMAND mkfifo "${_s}/script.fifo" RESULT_VARIABLE _fifo)
if(NOT _fifo EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
string(REPEAT "# a comment line of the script, repeated well past one mebibyte\n" 17000 _big)
file(WRITE "${_s}/big.txt" "${_big}")
file(WRITE "${_s}/bad.txt" "1 hold\n2 jump\n")
file(GLOB _before RELATIVE "${_s}" "${_s}/*")

set(_cases
  "--seconds|nan"
  "--dt|inf"
  "--size|99999999999x960"
  "--script|${_s}/script.fifo"
  "--script|${_s}/big.txt"
  "--script|${_s}/bad.txt"
  "--screenshot|${_s}/no/such/shot.png")
set(_failures "")
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _bad "${_case}")
  execute_process(
    COMMAND "${JAYWALK}" --headless --seconds 1 --data-dir "${_s}/data" --log "${_s}/game.log"
            --dump-state "${_s}/state.json" ${_bad}
    RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 30)
  string(REGEX MATCHALL "\n" _lines "${_err}")
  list(LENGTH _lines _count)
  file(GLOB _after RELATIVE "${_s}" "${_s}/*")
  if(NOT "${_status}" STREQUAL "2" OR NOT _count EQUAL 1 OR NOT "${_out}" STREQUAL ""
     OR NOT "${_after}" STREQUAL "${_before}")
    string(APPEND _failures "\n${_case}: exit ${_status}, stderr '${_err}', stdout '${_out}', folder: ${_after}")
  endif()
  file(REMOVE_RECURSE "${_s}/data" "${_s}/game.log" "${_s}/state.json")
endforeach()
file(REMOVE_RECURSE "${_s}")
if(_failures)
  message(FATAL_ERROR "not refused cleanly before the run:${_failures}")
endif()
