#pragma once
#include <string>
#include <vector>

#include "platform/data/AssetCatalog.h"

class CommandLine;
class ComponentRegistry;
class Engine;
struct AppOptions;

/// The data options of the command line.
struct DataOptions {
    bool check = false;              ///< --check: check the data and exit
    std::string assetsDir = "assets";  ///< --assets DIR: the assets folder
};

/// Adds --check and --assets DIR to the command line (set AppHooks::positionalArguments for --check FILE...).
void AddDataOptions(CommandLine& commandLine, DataOptions& options);

/// Loads every scene and template of `assetsDir` (or only the named files) and prints every problem,
/// one "<file>: <json path>: <what was expected>" line each, then a summary, on standard output.
/// Returns 0 when everything is clean, 1 otherwise.
int CheckAssets(const std::string& assetsDir, const std::vector<std::string>& files, const ComponentRegistry& registry,
                const AssetCatalog& catalog = AssetCatalog());

/// Loads the project, the scene index and the templates of `assetsDir` into the engine, installs the
/// AssetDatabase and ProjectSettings as engine services and makes the engine build scenes by name.
/// Register every component class first. False with every problem in `error`.
bool SetupSceneLoading(Engine& engine, const std::string& assetsDir, std::string& error,
                       const AssetCatalog& catalog = AssetCatalog());

/// The data part of the app's setup hook: runs --check (returns its exit code), refuses stray
/// arguments (2), or sets up scene loading (-1 to go on, 1 when the data is broken).
int SetupData(Engine& engine, const AppOptions& app, const DataOptions& data, const AssetCatalog& catalog = AssetCatalog());
