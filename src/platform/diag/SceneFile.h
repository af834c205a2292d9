#pragma once
#include <string>

#include "platform/data/DataProblems.h"

class Engine;

/// The problems `squarefall --check PATH` reports for the file at `path`, checked against the project,
/// index and templates of the assets the engine loaded (set up scene loading first). Empty when clean.
DataProblems CheckSceneFile(Engine& engine, const std::string& path);

/// The name a scene file runs under: its name in the assets' scene index when it is one of those files,
/// else its file name without the extension.
std::string SceneFileName(Engine& engine, const std::string& path);

/// Checks the scene file at `path` as --check does and, when it is clean, makes the engine build the
/// scene `name` from that file from now on (every other scene still comes from the assets). This is the
/// only place a path given on the command line becomes a scene. False with every problem when refused.
bool UseSceneFile(Engine& engine, const std::string& path, const std::string& name, DataProblems& problems);
