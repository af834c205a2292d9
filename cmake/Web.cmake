# The browser build's output: build-web/site/ holds the page, squarefall.js and .wasm, and
# squarefall.data (the assets folder, preloaded into the page's in-memory file system at /assets).
# Any static web server can serve the folder.
set(SF_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(squarefall PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SF_SITE} SUFFIX ".js")
# SDL's web audio calls these from its own JavaScript; without them the page throws before a frame. The
# list goes through a file: the names start with $, which the build tools would expand on a command line.
set(SF_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${SF_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(squarefall PRIVATE
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain']"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SF_WEB_LIBRARY_FUNCS}
  --preload-file ${CMAKE_BINARY_DIR}/bin/assets@/assets)
# A change to an asset repacks the data file.
set_property(TARGET squarefall APPEND PROPERTY LINK_DEPENDS ${SF_ASSET_OUTPUTS} ${SF_FONT_OUT})

# The page, its script, styles, manifest and icons.
file(GLOB_RECURSE SF_PAGE_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/web ${CMAKE_SOURCE_DIR}/web/*)
set(SF_PAGE_OUTPUTS)
foreach(rel IN LISTS SF_PAGE_FILES)
  add_custom_command(OUTPUT ${SF_SITE}/${rel}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${rel} ${SF_SITE}/${rel}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${rel}
    VERBATIM)
  list(APPEND SF_PAGE_OUTPUTS ${SF_SITE}/${rel})
endforeach()
add_custom_target(web_page ALL DEPENDS ${SF_PAGE_OUTPUTS})
