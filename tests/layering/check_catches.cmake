cmake_minimum_required(VERSION 3.20)
# The checks themselves: a small tree with one line planted in each file, and what each check
# must say of it ("" for a line that is allowed where it stands).
set(_cases
  "app/BrowserGame.cpp|#include <emscripten.h>|"
  "platform/core/Page.cpp|#include <emscripten/html5.h>|"
  "ui/Shop.cpp|#include <emscripten.h>|src/ui/Shop.cpp: #include <emscripten.h> (only"
  "flow/Flow.cpp|#include <emscripten/emscripten.h>|src/flow/Flow.cpp: #include <emscripten/emscripten.h> (only"
  "app/Other.cpp|#include <GLFW/glfw3.h>|src/app/Other.cpp: #include <GLFW/glfw3.h> (only platform/render may)"
  "platform/core/Scene.cpp|#include \"ui/UIManager.hpp\"|src/platform/core/Scene.cpp: #include \"ui/UIManager.hpp\" (the engine"
  "platform/core/Glm.cpp|#include <glm/glm.hpp>|"
  "common/Shared.hpp|#include \"flow/GameState.hpp\"|src/common/Shared.hpp: #include \"flow/GameState.hpp\" (common/"
  "common/Cues.hpp|#include \"platform/core/Scene.hpp\"|"
  "platform/render/Poses.hpp|class btRigidBody|src/platform/render/Poses.hpp: class btRigidBody (Bullet's"
  "platform/physics/World.hpp|class btRigidBody|"
  "level/Map.cpp|// rolls like a btRigidBody would|"
  "ui/Price.cpp|float c = prefs.GetFloat(\"COINS\", 0)|src/ui/Price.cpp: \"COINS\" (use PrefKeys)"
  "ui/Hint.cpp|int s = prefs.GetInt(\"Seen\", 0)|src/ui/Hint.cpp: int s = prefs.GetInt(\"Seen\", 0) (a key"
  "ui/Panel.hpp|// the int \"COINS\" key, named in a comment|"
  "platform/storage/Store.cpp|bool h = HasKey(\"any\")|")
set(_tree ${WORK_DIR}/src)
file(REMOVE_RECURSE ${_tree})
file(WRITE ${_tree}/persistence/PrefKeys.hpp "static constexpr const char* kCoins = \"COINS\";\n")
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _file)
  list(GET _parts 1 _line)
  file(WRITE ${_tree}/${_file} "${_line}\n")
endforeach()
set(_said "")
foreach(_check check_includes check_pref_keys)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_tree} -P ${CHECKS_DIR}/${_check}.cmake
                  RESULT_VARIABLE _status ERROR_VARIABLE _err OUTPUT_VARIABLE _out)
  if(_status EQUAL 0)
    message(FATAL_ERROR "${_check} passed a tree with faults planted in it")
  endif()
  string(APPEND _said "${_err}${_out}")
endforeach()
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _parts "${_case}")
  list(LENGTH _parts _count)
  list(GET _parts 0 _file)
  set(_expected "")
  if(_count GREATER 2)
    list(GET _parts 2 _expected)
  endif()
  if(_expected)
    string(FIND "${_said}" "${_expected}" _at)
    if(_at EQUAL -1)
      message(SEND_ERROR "not reported: ${_expected}")
    endif()
  else()
    string(FIND "${_said}" "src/${_file}:" _at)
    if(NOT _at EQUAL -1)
      message(SEND_ERROR "src/${_file} is allowed, but was reported:\n${_said}")
    endif()
  endif()
endforeach()
