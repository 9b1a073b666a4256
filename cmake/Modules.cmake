# Every module is a static library built from the sources of its folder(s), so a new file
# needs no edit here.
set(JAYWALK_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast)
# Warnings stop the build only where the project builds for itself (the presets): a newer
# compiler's new warnings must not break a packager's or a player's build.
if(JAYWALK_WERROR)
  list(APPEND JAYWALK_WARNINGS -Werror)
endif()
# GCC 12 at -O3 sees overlapping copies inside std::string's own concatenation where there are
# none (a known false alarm of that version), and -Werror would stop the release build on it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND JAYWALK_WARNINGS -Wno-restrict)
endif()

function(_jaywalk_add_library name sources)
  if(sources)
    add_library(jw_${name} STATIC ${sources})
    target_include_directories(jw_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(jw_${name} PRIVATE ${JAYWALK_WARNINGS})
    set(_scope PUBLIC)
  else()
    add_library(jw_${name} INTERFACE)
    target_include_directories(jw_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    set(_scope INTERFACE)
  endif()
  set(JAYWALK_SCOPE_${name} ${_scope} PARENT_SCOPE)
endfunction()

# jaywalk_module(name folder [deps...]): src/<folder>/*.cpp -> jw_<name>
function(jaywalk_module name folder)
  file(GLOB _src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  _jaywalk_add_library(${name} "${_src}")
  if(ARGN)
    target_link_libraries(jw_${name} ${JAYWALK_SCOPE_${name}} ${ARGN})
  endif()
endfunction()

# jaywalk_game_module(name folders...): the game's subsystems call each other, so they are one library.
function(jaywalk_game_module name)
  set(_all)
  foreach(folder IN LISTS ARGN)
    file(GLOB _src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND _all ${_src})
  endforeach()
  _jaywalk_add_library(${name} "${_all}")
  target_link_libraries(jw_${name} ${JAYWALK_SCOPE_${name}}
    jw_core jw_storage jw_physics jw_effects jw_render jw_widgets jw_input jw_services jw_audio)
endfunction()

function(jaywalk_link_private name)
  get_target_property(_type jw_${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(jw_${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(jw_${name} PRIVATE ${ARGN})
  endif()
endfunction()

# jaywalk_program(target): every program of a sanitized build gets its runtime defaults.
function(jaywalk_program target)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
  endif()
endfunction()

# jaywalk_test_program(target): what every test program shares: warnings, the tests' include
# folder, GoogleTest with its main, and the tests' one precompiled header (jw_test_pch).
function(jaywalk_test_program target)
  jaywalk_program(${target})
  target_compile_options(${target} PRIVATE ${JAYWALK_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE jw_testing GTest::gtest_main)
  target_precompile_headers(${target} REUSE_FROM jw_test_pch)
endfunction()

# jaywalk_tests(name folder libs...): tests/<folder>/*.cpp -> test_<name>, one CTest entry per test.
function(jaywalk_tests name folder)
  file(GLOB _src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  jaywalk_test_program(test_${name})
  target_link_libraries(test_${name} PRIVATE ${ARGN})
  jaywalk_discover_tests(test_${name})
endfunction()

# One CTest entry per test; in the browser build one per program instead, since every entry
# starts node and loads the whole module again. Extra arguments go to gtest_discover_tests.
function(jaywalk_discover_tests target)
  if(EMSCRIPTEN)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
  endif()
endfunction()
