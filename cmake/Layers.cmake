# The layers of the build: one library per source folder, linked to the folders it uses.
#
# The table at the end is the one place these dependencies are declared. CMake builds the libraries from
# it, and scripts/check-includes (run by the test command) reads the same table and fails when a source
# includes a header of a folder its row does not use, directly or through the rows it uses: a new
# dependency is added here first, and one that would close a cycle cannot be added at all.
#
#   sf_layer(TARGET FOLDER [USES target...] [LIBS library...] [PRIVATE library...] [BACKENDS pattern...])
#
# FOLDER is relative to the source root; every .cpp below it belongs to TARGET (found again at build
# time, so a new file joins its folder's library without a change here). USES and LIBS are public:
# whoever uses TARGET may include their headers too. PRIVATE libraries (SDL2, Box2D) stay inside TARGET,
# so only the engine parts that need them can include their headers. Folders do not nest.
#
# BACKENDS names the backend files of TARGET by file-name patterns (shell wildcards, matched against the
# name without its folder): only they may include SDL2 or Box2D headers, directly or through a header of
# the tree that does. The rule is "Sdl*" for the SDL backends of render, audio and input (the window, the
# sound card, events, key names, WAV and PNG coding), beside the null or headless backends that share
# their interface; physics lists the files of its Box2D world. Any other file that reaches SDL2 or Box2D
# fails scripts/check-includes, so the rest of the engine and the game stay free of them.

function(sf_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 L "" "" "USES;LIBS;PRIVATE;BACKENDS")
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cmake/Layers.cmake: sf_layer(${target}) has unknown arguments: ${L_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
    message(FATAL_ERROR "cmake/Layers.cmake: sf_layer(${target}) names the folder ${folder}, which does not exist")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${target} ${sources})  # static unless BUILD_SHARED_LIBS (the sanitizer build)
    set(scope PUBLIC)
    sf_warnings(${target})
    set_property(GLOBAL APPEND PROPERTY SF_LAYER_LIBRARIES ${target})
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR}/src)
  if(NOT folder MATCHES "^src/")
    # Folders beside src/ (examples/) are included by their own name from the source root.
    target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
  endif()
  target_link_libraries(${target} ${scope} ${L_USES} ${L_LIBS})
  if(L_BACKENDS AND NOT L_PRIVATE)
    message(FATAL_ERROR "cmake/Layers.cmake: ${target} names BACKENDS but links no library privately")
  endif()
  if(L_PRIVATE)
    if(NOT sources)
      message(FATAL_ERROR "cmake/Layers.cmake: ${target} has no sources to link ${L_PRIVATE} privately")
    endif()
    target_link_libraries(${target} PRIVATE ${L_PRIVATE})
  endif()
endfunction()

# The engine layer: the only code that knows SDL2, Box2D and the file system.
sf_layer(platform_core      src/platform/core)
sf_layer(platform_settings  src/platform/settings  USES platform_core
                                                   PRIVATE nlohmann_json::nlohmann_json)
sf_layer(platform_data      src/platform/data      USES platform_core
                                                   LIBS nlohmann_json::nlohmann_json)
sf_layer(platform_physics   src/platform/physics   USES platform_core
                                                   PRIVATE box2d::box2d
                                                   BACKENDS PhysicsWorld* PhysicsBodies.cpp PhysicsColliders.cpp
                                                            PhysicsContacts.cpp Rigidbody2D.cpp)
sf_layer(platform_render    src/platform/render    USES platform_core platform_data
                                                   PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image
                                                   BACKENDS Sdl*)
sf_layer(platform_audio     src/platform/audio     USES platform_core platform_data
                                                   PRIVATE SDL2::SDL2
                                                   BACKENDS Sdl*)
sf_layer(platform_ui        src/platform/ui        USES platform_core platform_render)
sf_layer(platform_input     src/platform/input     USES platform_core platform_render platform_settings platform_ui
                                                   PRIVATE SDL2::SDL2
                                                   BACKENDS Sdl*)
sf_layer(platform_app       src/platform/app       USES platform_audio platform_core platform_data platform_input
                                                        platform_physics platform_render platform_settings platform_ui)
sf_layer(platform_diag      src/platform/diag      USES platform_app platform_core platform_data platform_input
                                                        platform_physics platform_render platform_settings)

# Demos built on the engine layer alone (the game reaches them with --scene RenderDemo / AudioDemo).
sf_layer(examples           examples               USES platform_audio platform_core platform_render)

# The game: its subsystem folders, lowest first.
sf_layer(progress           src/progress           USES platform_core platform_settings)
sf_layer(player             src/player             USES progress platform_core platform_input platform_physics
                                                        platform_render platform_ui)
sf_layer(abilities          src/abilities          USES player progress platform_core platform_physics
                                                        platform_render platform_ui)
sf_layer(arena              src/arena              USES platform_core platform_physics platform_render)
sf_layer(enemies            src/enemies            USES arena player progress platform_core platform_physics
                                                        platform_render platform_ui)
sf_layer(level              src/level              USES arena enemies player progress platform_core platform_physics
                                                        platform_render platform_ui)
sf_layer(bosses             src/bosses             USES enemies level player platform_core platform_physics
                                                        platform_render)
sf_layer(hud                src/hud                USES level player progress platform_core platform_input
                                                        platform_physics platform_render platform_ui)
sf_layer(menu               src/menu               USES progress platform_audio platform_core platform_input
                                                        platform_render platform_settings platform_ui)
sf_layer(audio              src/audio              USES level progress platform_audio platform_core
                                                        platform_render platform_ui)
sf_layer(autopilot          src/autopilot          USES abilities bosses enemies level menu player progress
                                                        platform_core platform_input platform_physics
                                                        platform_render platform_ui)
sf_layer(game               src/game               USES abilities audio autopilot bosses enemies examples hud
                                                        level menu player progress platform_app
                                                        platform_audio platform_core platform_diag
                                                        platform_input platform_render)
