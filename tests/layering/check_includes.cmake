# Fails naming every file that includes a library header outside the one folder allowed to.
# Each rule: a pattern for the included path, and the folder under src/ that may include it.
set(_rules
  "AL/|platform/audio"
  "emscripten/|platform/"
  "GLFW/|platform/render"
  "epoxy/|platform/render"
  "EGL/|platform/render"
  "btBulletDynamicsCommon|platform/physics"
  "BulletCollision/|platform/physics"
  "BulletDynamics/|platform/physics"
  "LinearMath/|platform/physics")
file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp)
set(_faults "")
foreach(_file IN LISTS _files)
  file(STRINGS ${SOURCE_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_rule IN LISTS _rules)
    string(REPLACE "|" ";" _parts "${_rule}")
    list(GET _parts 0 _header)
    list(GET _parts 1 _allowed)
    string(FIND "${_file}" "${_allowed}" _inside)
    if(NOT _inside EQUAL 0)
      foreach(_line IN LISTS _includes)
        string(FIND "${_line}" "${_header}" _hit)
        if(NOT _hit EQUAL -1)
          list(APPEND _faults "src/${_file}: ${_line} (only ${_allowed} may)")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()
if(_faults)
  string(REPLACE ";" "\n  " _text "${_faults}")
  message(FATAL_ERROR "library headers outside their layer:\n  ${_text}")
endif()
