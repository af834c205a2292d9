# Installing: the program in bin/, its data in share/squarefall/, a desktop entry, AppStream metainfo,
# hicolor icons drawn from the game's own sprites and a man page. The installed program finds its data
# from its own folder, so any prefix works.
include(GNUInstallDirs)

set(SF_APP_ID org.squarefall.Squarefall)
set(SF_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/squarefall)
set(SF_SCREENSHOT_URL "https://squarefall.invalid/screenshots" CACHE STRING
    "Where the published screenshots of the AppStream metainfo are (files from docs/screenshots/)")

# The data folder seen from the program's folder, for the program to find it at run time.
file(RELATIVE_PATH SF_DATA_FROM_BIN
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${SF_INSTALL_DATA})
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  message(WARNING "An absolute bin or data folder ties the installed game to that place")
endif()
add_compile_definitions(SF_DATA_FROM_BIN="${SF_DATA_FROM_BIN}")

# Icons: a small tool draws them from the sprite data at build time.
add_executable(squarefall_icons tools/MakeIcons.cpp)
target_link_libraries(squarefall_icons PRIVATE platform SDL2::SDL2 SDL2_image::SDL2_image)
sf_warnings(squarefall_icons)
file(GLOB SF_SPRITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.json)
set(SF_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${SF_ICON_DIR}/256x256/apps/squarefall.png
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:squarefall_icons> ${CMAKE_SOURCE_DIR}/assets ${SF_ICON_DIR}
  DEPENDS squarefall_icons ${SF_SPRITE_FILES}
  COMMENT "Drawing the icons")
add_custom_target(icons ALL DEPENDS ${SF_ICON_DIR}/256x256/apps/squarefall.png)

set(SF_DATA_DIR_DOC ${CMAKE_INSTALL_FULL_DATADIR}/squarefall)
set(SF_DATA_DIR ${SF_DATA_DIR_DOC})
configure_file(dist/${SF_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${SF_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/squarefall.6 ${CMAKE_BINARY_DIR}/dist/squarefall.6 @ONLY)

install(TARGETS squarefall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Built as shared libraries (the sanitizer build), the layers go to lib/squarefall/, found from the
# program's folder and from each other's.
if(BUILD_SHARED_LIBS)
  set(SF_INSTALL_LIBS ${CMAKE_INSTALL_LIBDIR}/squarefall)
  file(RELATIVE_PATH SF_LIBS_FROM_BIN
       ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${SF_INSTALL_LIBS})
  get_property(SF_LAYER_LIBRARIES GLOBAL PROPERTY SF_LAYER_LIBRARIES)
  set_target_properties(squarefall PROPERTIES INSTALL_RPATH "$ORIGIN/${SF_LIBS_FROM_BIN}")
  set_target_properties(${SF_LAYER_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${SF_LAYER_LIBRARIES} LIBRARY DESTINATION ${SF_INSTALL_LIBS})
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/assets/ DESTINATION ${SF_INSTALL_DATA})
install(FILES dist/${SF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${SF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SF_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/dist/squarefall.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Installs into a scratch prefix, validates what was installed and plays it from another folder.
if(BUILD_TESTING)
  add_test(NAME Install.TemporaryPrefixRunsFromAnotherFolder
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.TemporaryPrefixRunsFromAnotherFolder PROPERTIES TIMEOUT 240)
endif()
