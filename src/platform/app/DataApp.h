#pragma once
#include <string>
#include <vector>

#include "platform/data/AssetCatalog.h"

class CommandLine;
class ComponentRegistry;
class Engine;
class PhysicsLayers;
struct AppOptions;
struct ProjectSettings;

/// The data options of the command line.
struct DataOptions {
    bool check = false;     ///< --check: check the data and exit
    std::string assetsDir;  ///< --assets DIR: the assets folder ("" for the one next to the executable)
};

/// Adds --check and --assets DIR to the command line (set AppHooks::positionalArguments for --check FILE...).
void AddDataOptions(CommandLine& commandLine, DataOptions& options);

/// A catalog of the names found under `assetsDir`: sprites (sprites/), animation states
/// (animations/) and sound clips (sounds/, music/). The catalog keeps the libraries it loaded.
AssetCatalog CatalogFromAssets(const std::string& assetsDir);
/// Adds to `catalog` the kinds it lacks from the engine's loaded libraries (the SpriteLibrary and
/// AnimationLibrary services of the render system, the clips of the AudioSystem service).
void AddEngineAssetNames(Engine& engine, AssetCatalog& catalog);

/// Loads every scene, template, sprite, animation, sound and music file of `assetsDir` (or only the named
/// files) the way the game loads them and prints every problem,
/// one "<file>: <json path>: <what was expected>" line each, then a summary, on standard output.
/// Kinds of asset names the catalog lacks are taken from the files under `assetsDir`.
/// Returns 0 when everything is clean, 1 otherwise.
int CheckAssets(const std::string& assetsDir, const std::vector<std::string>& files,
                const ComponentRegistry& registry, const AssetCatalog& catalog = AssetCatalog());

/// Gives `layers` the project's layer names and collision matrix.
void ApplyPhysicsLayers(const ProjectSettings& project, PhysicsLayers& layers);

/// Loads the project, the scene index and the templates of `assetsDir` into the engine, installs the
/// AssetDatabase (owned by the engine) and ProjectSettings as engine services and makes the engine
/// build scenes by name.
/// Register every component class and install the render and audio systems first: asset names
/// are checked against their libraries, and the project's sorting layers go to the render system.
/// The project's layer names and collision matrix become the physics layers (install the physics
/// system first).
/// False with every problem in `error`.
bool SetupSceneLoading(Engine& engine, const std::string& assetsDir, std::string& error,
                       const AssetCatalog& catalog = AssetCatalog());

/// The data part of the app's setup hook: runs --check (returns its exit code), refuses stray
/// arguments (2), or sets up scene loading (-1 to go on, 1 when the data is broken).
int SetupData(Engine& engine, const AppOptions& app, const DataOptions& data,
              const AssetCatalog& catalog = AssetCatalog());
