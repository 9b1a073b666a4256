# Runs `jaywalk --headless --autoplay --levels 3` on a fresh data folder and checks the exit
# status and the closing summary on standard error: three rows from level 1 and the totals.
# Standard output is quiet (--quiet): it carries log lines only.
string(RANDOM LENGTH 12 _tag)
set(_data "${WORK}/autoplay-cli-${_tag}")
file(MAKE_DIRECTORY "${_data}")
execute_process(COMMAND "${JAYWALK}" --headless --autoplay --levels 3 --quiet --data-dir "${_data}"
                RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
file(REMOVE_RECURSE "${_data}")
message("${_out}${_err}")
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "exit status ${_status}, expected 0")
endif()
foreach(_expect "level  blocks  result" "\n    1       0  won " "\n    2       1  " "\n    3       1  " "total: 3 levels, ")
  string(FIND "${_err}" "${_expect}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the closing summary lacks '${_expect}'")
  endif()
endforeach()
if(NOT "${_out}" STREQUAL "")
  message(FATAL_ERROR "standard output holds more than log lines")
endif()
