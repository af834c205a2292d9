#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/data/AssetCatalog.h"
#include "platform/data/DataLoader.h"
#include "platform/data/DataProblems.h"
#include "platform/data/ProjectSettings.h"

/// The game's data under an assets folder: project.json (layers, sorting layers, physics matrix),
/// scenes/index.json (scene names to file names), every template under templates/, and the scenes,
/// built by name. Scene names are looked up in the index only; no path is ever made from a name.
class AssetDatabase {
public:
    /// Uses `registry` to know component classes and fills `templates`; both must outlive the database.
    /// The catalog checks asset names; the database adds "scene", "layer" and "sortingLayer" to it.
    AssetDatabase(const ComponentRegistry& registry, TemplateLibrary& templates, AssetCatalog catalog = {});
    /// Leaves the templates it built in the library.
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Loads project, index and every template (call once); false on any problem (see problems()).
    bool Load(const std::string& assetsDir);
    /// Problems found by Load.
    const DataProblems& problems() const { return problems_; }
    /// The project settings (defaults until Load).
    const ProjectSettings& project() const { return project_; }
    /// The project settings, writable (engine backends may change the layer matrix at run time).
    ProjectSettings& project() { return project_; }
    /// True when Load found a project file (otherwise the project settings are defaults).
    bool hasProjectFile() const { return hasProjectFile_; }
    /// The asset names known to the loader.
    const AssetCatalog& catalog() const { return catalog_; }
    /// The assets folder given to Load.
    const std::string& assetsDir() const { return assetsDir_; }
    /// Every scene name of the index, sorted.
    std::vector<std::string> sceneNames() const;
    /// The path of a named scene's file, or "" when the index has no such name.
    std::string ScenePath(std::string_view name) const;

    /// Builds the scene named scene.name() from its file into that (fresh) scene; false with every
    /// problem in `error`, one per line. Sets the physics step when the scene file gives one.
    bool BuildScene(Scene& scene, std::string& error);
    /// Builds a scene from a file path into a fresh scene (announced when `announce`).
    bool BuildSceneFromFile(const std::string& path, Scene& scene, std::string& error, bool announce = true);
    /// A scene builder for Engine::SetSceneBuilder; the database must outlive the engine's use of it.
    Engine::SceneBuilder Builder();

    /// Loads the project, the index and every template of `assetsDir`, then builds every scene of the
    /// index (or, with `files`, only those files: scenes, template files, the index or the project file;
    /// a named template file stands in for the assets' file defining the same templates). Scenes are
    /// built into scratch scenes of `scratch` without being announced. Every problem goes to `problems`;
    /// returns how many scenes and template files were checked.
    int Check(const std::string& assetsDir, const std::vector<std::string>& files, Engine& scratch,
              DataProblems& problems);

private:
    struct NamedFile;
    void ReadNamedFiles(const std::vector<std::string>& files, std::vector<NamedFile>& named, int& checked,
                        DataProblems& problems) const;
    void BuildCheckedTemplates(const std::vector<NamedFile>& named, bool countAll, int& checked,
                               DataProblems& problems);
    void CheckSceneText(const std::string& path, const std::string& text, Engine& scratch,
                        DataProblems& problems);
    void CheckIndexedScenes(Engine& scratch, int& checked, DataProblems& problems);
    void CheckUnlistedScenes(Engine& scratch, int& checked, DataProblems& problems);
    void LoadProject(DataProblems& problems);
    void LoadIndex(DataProblems& problems);
    void FillCatalog();
    std::string IndexPath() const;
    std::string ProjectPath() const;
    std::vector<std::string> TemplateFiles() const;

    const ComponentRegistry& registry_;
    TemplateLibrary& templates_;
    AssetCatalog catalog_;
    ProjectSettings project_;
    std::string assetsDir_;
    std::map<std::string, std::string, std::less<>> sceneFiles_;
    std::unique_ptr<DataLoader> loader_;
    DataProblems problems_;
    bool hasProjectFile_ = false;
};

/// Reads a scene index ({"scenes": {"Name": "file.json"}}) into name -> file name, checking each
/// file name (a plain name in the scenes folder ending in .json: no "/", "\\" or "..").
void ReadSceneIndex(const nlohmann::json& doc, const std::string& file,
                    std::map<std::string, std::string, std::less<>>& out, DataProblems& problems);

/// Builds a scene from a file path into a fresh scene, using the engine's AssetDatabase service when
/// there is one (else the engine's registry and templates with default project settings).
/// This is the one place a path given as input is opened as a scene.
bool LoadSceneFromFile(const std::string& path, Scene& scene, std::string& error);
