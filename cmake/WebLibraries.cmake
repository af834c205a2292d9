# The libraries of the browser build: static WebAssembly builds of SDL2, SDL2_ttf (with FreeType) and
# Box2D that scripts/web makes from Debian's source packages, found through CMAKE_PREFIX_PATH. No PNG
# encoder: SDL_image stays out (the page writes no screenshots).
set(CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH} ${CMAKE_FIND_ROOT_PATH})
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(box2d REQUIRED)
find_package(Freetype REQUIRED)

# The static builds name their targets with a -static suffix; the layers link the plain names.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static")
  list(GET pair 0 plain)
  list(GET pair 1 static)
  if(NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED)
    target_link_libraries(${plain} INTERFACE ${static})
  endif()
endforeach()
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE Freetype::Freetype)
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
# The JSON library is headers only: scripts/web copies Debian's into the prefix, away from the host's
# other headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
find_path(SF_NLOHMANN_JSON_DIR nlohmann/json.hpp PATH_SUFFIXES include/nlohmann-json REQUIRED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SF_NLOHMANN_JSON_DIR})

# Exceptions are on in the game's code: the browser build must compile and link them in.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)

# The display font, cut to the characters the game writes (Latin-1 and the ellipsis) with Debian's
# fonttools: the whole font would be most of the download. Its licence (OFL-1.1) allows the subset.
set(SF_WEB_FONT_SOURCE "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf" CACHE FILEPATH
    "The display font the browser build cuts its subset from")
set(SF_WEB_FONT ${CMAKE_BINARY_DIR}/font/DotGothic16-Latin1.ttf)
find_program(SF_PYFTSUBSET pyftsubset REQUIRED)
if(NOT EXISTS ${SF_WEB_FONT} OR ${SF_WEB_FONT_SOURCE} IS_NEWER_THAN ${SF_WEB_FONT})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/font)
  execute_process(COMMAND ${SF_PYFTSUBSET} ${SF_WEB_FONT_SOURCE} "--unicodes=U+0020-007E,U+00A0-00FF,U+2026"
                          --output-file=${SF_WEB_FONT}
                  RESULT_VARIABLE sf_subset_rc)
  if(NOT sf_subset_rc EQUAL 0)
    message(FATAL_ERROR "pyftsubset could not cut ${SF_WEB_FONT_SOURCE} (install fonts-dotgothic16 and fonttools)")
  endif()
endif()
set(SF_DISPLAY_FONT ${SF_WEB_FONT})
