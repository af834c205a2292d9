# Installing: the program in bin/, its data in share/squarefall/, a desktop entry, AppStream metainfo,
# hicolor icons drawn from the game's own sprites and a man page. The installed program finds its data
# from its own folder, so any prefix works.
include(GNUInstallDirs)

set(SF_APP_ID org.squarefall.Squarefall)
set(SF_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/squarefall)
# Where the game lives on the web, for the AppStream metainfo; a distribution may point them elsewhere.
set(SF_HOMEPAGE_URL "https://squarefall.org" CACHE STRING "The game's home page")
set(SF_BUGTRACKER_URL "${SF_HOMEPAGE_URL}/issues" CACHE STRING "Where players report problems")
set(SF_SOURCE_URL "${SF_HOMEPAGE_URL}/source" CACHE STRING "Where the source code can be browsed")
set(SF_SCREENSHOT_URL "${SF_HOMEPAGE_URL}/screenshots" CACHE STRING
    "Where the published screenshots of the AppStream metainfo are (the files of docs/screenshots/)")
# The desktop entry, metainfo and icons go where desktops look for them (share/applications, ...), even
# when the game's own data goes elsewhere (CMAKE_INSTALL_DATADIR=share/games).
set(SF_FREEDESKTOP_DIR ${CMAKE_INSTALL_DATAROOTDIR})
set(SF_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/squarefall)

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
# The game target brings everything an install needs, so any build command leaves an installable tree.
add_dependencies(squarefall icons)

include(cmake/News.cmake)
sf_news_releases(${CMAKE_SOURCE_DIR}/NEWS SF_RELEASES_XML)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS)
configure_file(dist/${SF_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${SF_APP_ID}.metainfo.xml @ONLY)

# The manual page is the program's own --man output: the same option table as --help. Its FILES name the
# data folder the program runs with, the build's here and the installed one once installed.
set(SF_MAN_PAGE ${CMAKE_BINARY_DIR}/dist/squarefall.6)
add_custom_command(TARGET squarefall POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen
          sh -c "\"$1\" --man > \"$2\"" sh $<TARGET_FILE:squarefall> ${SF_MAN_PAGE}
  COMMENT "Writing the manual page"
  VERBATIM)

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
if(NOT SF_SYSTEM_FONT)
  install(FILES LICENSES/OFL-1.1.txt DESTINATION ${SF_INSTALL_DATA}/fonts RENAME OFL.txt)
endif()
install(FILES dist/${SF_APP_ID}.desktop DESTINATION ${SF_FREEDESKTOP_DIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${SF_APP_ID}.metainfo.xml DESTINATION ${SF_FREEDESKTOP_DIR}/metainfo)
install(DIRECTORY ${SF_ICON_DIR} DESTINATION ${SF_FREEDESKTOP_DIR}/icons)
install(FILES README.md NEWS AUTHORS COPYING DESTINATION ${SF_DOC_DIR})
install(DIRECTORY LICENSES DESTINATION ${SF_DOC_DIR})
# The page names the installed data folder in place of the build's.
install(CODE "
  file(READ \"${SF_MAN_PAGE}\" sf_page)
  string(REPLACE \"${CMAKE_BINARY_DIR}/bin/assets\" \"\${CMAKE_INSTALL_PREFIX}/${SF_INSTALL_DATA}\" sf_page \"\${sf_page}\")
  file(WRITE \"${CMAKE_BINARY_DIR}/dist/installed/squarefall.6\" \"\${sf_page}\")
")
install(FILES ${CMAKE_BINARY_DIR}/dist/installed/squarefall.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Installs into a scratch prefix, validates what was installed and plays it from another folder.
if(BUILD_TESTING)
  add_test(NAME Install.TemporaryPrefixRunsFromAnotherFolder
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(Install.TemporaryPrefixRunsFromAnotherFolder PROPERTIES TIMEOUT 240)
  add_test(NAME Install.PackagersLayoutKeepsTheDesktopFilesUnderShare
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/layout_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_GENERATOR})
  set_tests_properties(Install.PackagersLayoutKeepsTheDesktopFilesUnderShare PROPERTIES TIMEOUT 120)
endif()
