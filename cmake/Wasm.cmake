# The browser build (emscripten): libraries from the build tree and the system's header-only
# ones, GoogleTest from its Debian sources, and the link settings of the page and of the
# programs that run under node.
set(JAYWALK_BULLET_WASM ${PROJECT_SOURCE_DIR}/build/bullet/wasm CACHE PATH
    "Bullet built for WebAssembly (scripts/web builds it)")
if(NOT EXISTS ${JAYWALK_BULLET_WASM}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "no WebAssembly Bullet in ${JAYWALK_BULLET_WASM}: run scripts/web")
endif()

# Only these headers from /usr/include: the folder also holds the host's C library.
set(_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_headers})
foreach(_dir glm nlohmann CLI stb)
  if(NOT EXISTS ${_headers}/${_dir})
    file(CREATE_LINK /usr/include/${_dir} ${_headers}/${_dir} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${_headers})
foreach(_lib glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${_lib} INTERFACE IMPORTED)
endforeach()

add_library(Bullet::Bullet INTERFACE IMPORTED)
target_include_directories(Bullet::Bullet SYSTEM INTERFACE ${JAYWALK_BULLET_WASM}/include)
target_link_libraries(Bullet::Bullet INTERFACE ${JAYWALK_BULLET_WASM}/lib/libBulletDynamics.a
                      ${JAYWALK_BULLET_WASM}/lib/libBulletCollision.a ${JAYWALK_BULLET_WASM}/lib/libLinearMath.a)

# The browser's WebGL2 stands in for the desktop's GL loader and window library.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::GLFW INTERFACE IMPORTED)
# Sound: emscripten's own OpenAL over Web Audio.
set(JAYWALK_OPENAL openal)

add_compile_options(-fwasm-exceptions)
# libc++ 13 keeps coroutines in std::experimental (platform/core/Coroutine.hpp maps them), which
# clang 14 warns about at every coroutine.
# clang 14 takes a routine that starts a fresh copy of itself for endless recursion, and warns
# in -Wall about overloads that a listener overriding one of them hides, which GCC does not.
# EM_ASM names its arguments $0, $1, which -Wpedantic takes for identifiers.
list(APPEND JAYWALK_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion -Wno-overloaded-virtual
     -Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Every program runs under node (tests, the command-line game) and sees the real file system,
# except the page (web/), which marks itself JAYWALK_PAGE. The optimiser's link-time passes are
# for the page only; they would double the suite's build time.
set(_node "$<NOT:$<BOOL:$<TARGET_PROPERTY:JAYWALK_PAGE>>>")
add_link_options("$<${_node}:-sNODERAWFS=1>" "$<${_node}:-sEXIT_RUNTIME=1>" "$<${_node}:-O1>")
# The command-line game under node, for tests that run the binary.
set(JAYWALK_GAME ${CMAKE_BINARY_DIR}/jaywalk-node)
file(GENERATE OUTPUT ${JAYWALK_GAME}
  CONTENT "#!/bin/sh\nexec node --no-experimental-fetch \"$<TARGET_FILE:jaywalk>\" \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(JAYWALK_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its CMake names the targets GTest::gtest, GTest::gmock and so on, as the installed one does.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  include(GoogleTest)
endif()

# The text font cut down to the characters the atlas bakes (ASCII and Latin-1): a fifth of its
# size, the same outlines.
function(jaywalk_subset_font input output_var)
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  get_filename_component(_name ${input} NAME_WE)
  set(_out ${CMAKE_BINARY_DIR}/generated/${_name}-latin1.ttf)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${PYFTSUBSET} ${input} --unicodes=U+0020-007E,U+00A0-00FF --no-hinting
            --layout-features=kern --name-IDs=0,1,2,3,4,5,6 --output-file=${_out}
    DEPENDS ${input}
    COMMENT "Subsetting the UI font")
  set(${output_var} ${_out} PARENT_SCOPE)
endfunction()
