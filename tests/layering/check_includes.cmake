cmake_minimum_required(VERSION 3.20)
# Fails naming every file that reaches past its layer: a library header outside the folders
# allowed to include it, the engine including the game, the game's shared helpers (common/)
# including anything but the engine, or Bullet's types outside the physics.
#
# Each rule: a regular expression for the included path, and the places under src/ (folders or
# files, comma-separated) that may include it. The browser's headers belong to the engine and to
# the page's own seam in app/: its entry point and its file picker, which the page calls.
set(_rules
  "^AL/|platform/audio"
  "^emscripten[./]|platform/,app/BrowserGame.cpp,app/PageFiles.cpp"
  "^GLFW/|platform/render"
  "^epoxy/|platform/render"
  "^EGL/|platform/render"
  "^btBulletDynamicsCommon|platform/physics"
  "^BulletCollision/|platform/physics"
  "^BulletDynamics/|platform/physics"
  "^LinearMath/|platform/physics")
file(GLOB _folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(_game_folders "")
foreach(_folder IN LISTS _folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/${_folder} AND NOT _folder STREQUAL "platform")
    list(APPEND _game_folders "${_folder}")
  endif()
endforeach()

function(_starts_with_any _file _places _out)
  set(${_out} FALSE PARENT_SCOPE)
  string(REPLACE "," ";" _list "${_places}")
  foreach(_place IN LISTS _list)
    string(FIND "${_file}" "${_place}" _at)
    if(_at EQUAL 0)
      set(${_out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp)
set(_faults "")
foreach(_file IN LISTS _files)
  file(STRINGS ${SOURCE_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" _path "${_line}")
    foreach(_rule IN LISTS _rules)
      string(REPLACE "|" ";" _parts "${_rule}")
      list(GET _parts 0 _header)
      list(GET _parts 1 _allowed)
      _starts_with_any("${_file}" "${_allowed}" _inside)
      if(NOT _inside AND _path MATCHES "${_header}")
        list(APPEND _faults "src/${_file}: ${_line} (only ${_allowed} may)")
      endif()
    endforeach()
    # The engine knows nothing of the game built on it.
    string(FIND "${_file}" "platform/" _in_engine)
    string(REGEX REPLACE "/.*" "" _top "${_path}")
    if(_in_engine EQUAL 0 AND _line MATCHES "\"" AND _top IN_LIST _game_folders)
      list(APPEND _faults "src/${_file}: ${_line} (the engine includes no game folder)")
    endif()
    # The shared helpers are a leaf: any game folder may use them without a cycle.
    string(FIND "${_file}" "common/" _in_common)
    if(_in_common EQUAL 0 AND _line MATCHES "\"" AND _top IN_LIST _game_folders AND NOT _top STREQUAL "common")
      list(APPEND _faults "src/${_file}: ${_line} (common/ includes only the engine)")
    endif()
  endforeach()
  # Bullet's types stay behind the physics' own classes.
  string(FIND "${_file}" "platform/physics/" _in_physics)
  if(NOT _in_physics EQUAL 0)
    file(STRINGS ${SOURCE_DIR}/${_file} _bullet REGEX "(^|[^A-Za-z0-9_])bt[A-Z]")
    foreach(_line IN LISTS _bullet)
      string(REGEX REPLACE "//.*$" "" _code "${_line}")
      if(_code MATCHES "(^|[^A-Za-z0-9_])bt[A-Z]")
        string(REGEX REPLACE "[ \t;\\]+$" "" _code "${_code}")
        string(STRIP "${_code}" _code)
        list(APPEND _faults "src/${_file}: ${_code} (Bullet's types stay in platform/physics)")
      endif()
    endforeach()
  endif()
endforeach()
if(_faults)
  string(REPLACE ";" "\n  " _text "${_faults}")
  message(FATAL_ERROR "code outside its layer:\n  ${_text}")
endif()
