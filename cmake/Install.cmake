# What `cmake --install` puts where: the game, its desktop entry and icons, the AppStream
# metadata, the manual page, the licence and the notices. Every destination is relative to the
# prefix (GNUInstallDirs), so any prefix works and DESTDIR is honoured.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

install(TARGETS jaywalk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(_data ${CMAKE_BINARY_DIR}/data)
set(_in ${PROJECT_SOURCE_DIR}/data)
configure_file(${_in}/jaywalk.desktop.in ${_data}/${JAYWALK_APP_ID}.desktop @ONLY)
configure_file(${_in}/jaywalk.metainfo.xml.in ${_data}/${JAYWALK_APP_ID}.metainfo.xml @ONLY)
configure_file(${_in}/jaywalk.6.in ${_data}/jaywalk.6 @ONLY)
install(FILES ${_data}/${JAYWALK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_data}/${JAYWALK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_data}/jaywalk.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icon in the hicolor theme's sizes, drawn by the same code as the page's icons.
set(_icon_args)
set(_icons)
foreach(_size 48 64 128 256 512)
  set(_icon ${_data}/icons/${_size}x${_size}/apps/${JAYWALK_APP_ID}.png)
  file(MAKE_DIRECTORY ${_data}/icons/${_size}x${_size}/apps)
  list(APPEND _icon_args ${_size} ${_icon})
  list(APPEND _icons ${_icon})
  install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_command(OUTPUT ${_icons}
  COMMAND ${Python3_EXECUTABLE} ${_in}/make_icon.py ${_icon_args}
  DEPENDS ${_in}/make_icon.py
  COMMENT "Drawing the desktop icons")
add_custom_target(jaywalk_icons ALL DEPENDS ${_icons})
