# Copies assets/ into bin/assets/ file by file: a build copies only the files that changed since the last
# one, and a build where nothing changed copies nothing. The file list is found again at build time, so a
# new asset is copied without a change here; a file removed from assets/ is removed from bin/assets/ too.
set(SF_ASSETS_OUT ${CMAKE_BINARY_DIR}/bin/assets)
file(GLOB_RECURSE SF_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*)

set(SF_ASSET_OUTPUTS)
foreach(rel IN LISTS SF_ASSET_FILES)
  get_filename_component(rel_dir ${rel} DIRECTORY)
  add_custom_command(OUTPUT ${SF_ASSETS_OUT}/${rel}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SF_ASSETS_OUT}/${rel_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/${rel} ${SF_ASSETS_OUT}/${rel}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${rel}
    VERBATIM)
  list(APPEND SF_ASSET_OUTPUTS ${SF_ASSETS_OUT}/${rel})
endforeach()

# The display font, from its package (see cmake/DisplayFont.cmake), unless the system's copy is used.
set(SF_FONT_OUT)
if(NOT SF_SYSTEM_FONT)
  set(SF_FONT_OUT ${SF_ASSETS_OUT}/fonts/display.ttf)
  add_custom_command(OUTPUT ${SF_FONT_OUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SF_ASSETS_OUT}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${SF_DISPLAY_FONT} ${SF_FONT_OUT}
    DEPENDS ${SF_DISPLAY_FONT}
    VERBATIM)
endif()

# Files left in bin/assets/ by an earlier build whose source is gone would still be loaded: remove them.
if(IS_DIRECTORY ${SF_ASSETS_OUT})
  file(GLOB_RECURSE sf_built_assets RELATIVE ${SF_ASSETS_OUT} ${SF_ASSETS_OUT}/*)
  foreach(rel IN LISTS sf_built_assets)
    if(NOT rel IN_LIST SF_ASSET_FILES AND (SF_SYSTEM_FONT OR NOT rel STREQUAL "fonts/display.ttf"))
      file(REMOVE ${SF_ASSETS_OUT}/${rel})
    endif()
  endforeach()
endif()

add_custom_target(assets ALL DEPENDS ${SF_ASSET_OUTPUTS} ${SF_FONT_OUT})
