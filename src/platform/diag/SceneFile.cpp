/*
 * Checks a scene file given by path and routes one scene name to it. UseSceneFile runs
 * CheckSceneFile first and leaves the engine's scene builder alone if there are problems;
 * otherwise it installs a builder that reads the file for that name and passes other names to the
 * assets' builder.
 */
#include "platform/diag/SceneFile.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"

namespace fs = std::filesystem;

namespace {
std::string Canonical(const std::string& path) {
    // A path that can't be resolved is compared as it was written.
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::path(path), ec);
    return ec ? path : p.string();
}
}  // namespace

DataProblems CheckSceneFile(Engine& engine, const std::string& path) {
    DataProblems problems;
    const AssetDatabase* loaded = engine.service<AssetDatabase>();
    // The check gets its own Engine and templates, and takes only the registry, catalog and assets
    // directory from what is loaded.
    Engine scratch;
    TemplateLibrary templates;
    AssetDatabase db(engine.registry(), templates, loaded ? loaded->catalog() : AssetCatalog());
    db.Check(loaded ? loaded->assetsDir() : std::string("assets"), {path}, scratch, problems);
    return problems;
}

std::string SceneFileName(Engine& engine, const std::string& path) {
    if (const AssetDatabase* db = engine.service<AssetDatabase>()) {
        const std::string wanted = Canonical(path);
        for (const std::string& name : db->sceneNames()) {
            if (Canonical(db->ScenePath(name)) == wanted) return name;
        }
    }
    // For a file outside the index, "levels/test.json" gives "test".
    return fs::path(path).stem().string();
}

bool UseSceneFile(Engine& engine, const std::string& path, const std::string& name, DataProblems& problems) {
    problems = CheckSceneFile(engine, path);
    if (!problems.empty()) return false;
    AssetDatabase* db = engine.service<AssetDatabase>();
    Engine::SceneBuilder assets = db ? db->Builder() : Engine::SceneBuilder();
    // The lambda outlives this call, so it captures copies. Without a database, assets is an empty
    // function and other names fail with an error.
    engine.SetSceneBuilder([path, name, assets](Scene& scene, std::string& error) {
        if (scene.name() == name) return LoadSceneFromFile(path, scene, error);
        if (assets) return assets(scene, error);
        error = "no scene \"" + scene.name() + "\" besides the scene file " + path;
        return false;
    });
    return true;
}
