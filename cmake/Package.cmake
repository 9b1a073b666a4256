# `cpack` in a build folder makes a Debian package (its run-time dependencies read from Debian's
# library packages) and a tarball that runs from wherever it is unpacked.
set(CPACK_PACKAGE_NAME jaywalk)
set(CPACK_PACKAGE_VENDOR "The Jaywalk authors")
set(CPACK_PACKAGE_CONTACT "The Jaywalk authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hold to walk, lift to stop: a street-crossing game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A level-based 3D street runner: hold to walk along a street built from\n"
  "random blocks, lift to stop. Traffic, crashing cars, falling signs and\n"
  "more come in rhythms; the finish saves the next level and pays coins,\n"
  "which unlock characters in a small shop.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME jaywalk-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy and GLFW open GL and EGL at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
include(CPack)
