#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/AssetCatalog.h"
#include "platform/data/DataProblems.h"
#include "platform/data/ProjectSettings.h"

class Component;
class ComponentRegistry;
class ClassInfoBase;
class GameObject;
class Scene;
class TemplateLibrary;
struct FieldInfo;
struct FieldType;

/// Builds templates and scenes from their JSON data. Classes are known only through the registry;
/// every problem is collected (not only the first) as "<file>: <json path>: <what was expected>".
/// The registry, library, project and catalog must outlive the loader.
class DataLoader {
public:
    /// Knows classes through `registry` and builds templates into `templates`.
    DataLoader(const ComponentRegistry& registry, TemplateLibrary& templates, const ProjectSettings& project,
               const AssetCatalog& catalog);
    /// Leaves the templates it built in the library.
    ~DataLoader();
    DataLoader(const DataLoader&) = delete;
    DataLoader& operator=(const DataLoader&) = delete;

    /// Reads the template definitions of one file ({"templates": [...]}); BuildTemplates builds them.
    /// With `replace`, its definitions replace earlier unbuilt ones of the same name instead of clashing.
    bool AddTemplates(std::string_view text, const std::string& file, bool replace = false);
    /// Builds every template added so far into the library, templates used by others first.
    bool BuildTemplates();
    /// Builds a scene file's objects into an empty scene. Components are announced to the scene
    /// (OnAttached now, Start on the next frame) only when the whole file is clean and `announce` is set;
    /// on failure the scene holds an unannounced partial tree and must be discarded.
    bool BuildScene(std::string_view text, const std::string& file, Scene& scene,
                    SceneSettings* settings = nullptr, bool announce = true);

    /// The problems found so far.
    const DataProblems& problems() const { return problems_; }
    /// Hands over the problems found so far and forgets them.
    DataProblems TakeProblems();
    /// The names of the templates defined through AddTemplates, sorted.
    std::vector<std::string> templateNames() const;

private:
    struct TemplateDef;
    struct PendingRef;
    struct Unit;

    void BuildTemplate(TemplateDef& def);
    const GameObject* TemplateForInstance(const std::string& name, Unit& u, const std::string& path);
    GameObject* TemplateRoot(std::string_view name, bool needContents);
    GameObject* BuildEntry(const nlohmann::json& node, const std::string& path, GameObject* parent,
                           GameObject* existing, Unit& u);
    const GameObject* CheckedTemplate(const nlohmann::json& tplNode, const std::string& tpath, int depth,
                                      Unit& u, std::string& tname);
    GameObject* BuildInstance(const nlohmann::json& tplNode, const std::string& path, GameObject* parent,
                              GameObject* existing, int depth, Unit& u);
    GameObject* BuildPlainObject(const nlohmann::json& node, const std::string& path, GameObject* parent,
                                 GameObject* existing, const std::string& name, Unit& u);
    void BuildEntryContents(const nlohmann::json& node, const std::string& path, GameObject* obj,
                            bool instance, Unit& u);
    void ApplyObjectProps(const nlohmann::json& node, const std::string& path, GameObject* obj, Unit& u);
    void AddComponentFromData(GameObject* obj, const nlohmann::json& entry, const std::string& path, Unit& u);
    void ApplyOverride(GameObject* obj, const std::string& key, const nlohmann::json& fields,
                       const std::string& path, Unit& u);
    void ApplyFields(Component* comp, const ClassInfoBase& info, const nlohmann::json& fields,
                     const std::string& path, Unit& u);
    void ReadValue(const FieldType& type, void* addr, const nlohmann::json& v, const std::string& path,
                   Unit& u, PendingRef& ref);
    void ResolveRefs(Unit& u);
    GameObject* FindInUnit(const Unit& u, std::string_view path) const;
    GameObject* CloneTree(const GameObject& src, GameObject* parent, GameObject* existing, Unit& u,
                          const std::string& path);
    GameObject* CreateObject(Unit& u, const std::string& name, GameObject* parent);
    Component* AddTo(Unit& u, GameObject* obj, std::unique_ptr<Component> c);
    void Problem(const Unit& u, const std::string& path, std::string message);
    void ApplyCameraSize(const Unit& u, float size);

    const ComponentRegistry& registry_;
    TemplateLibrary& templates_;
    const ProjectSettings& project_;
    const AssetCatalog& catalog_;
    DataProblems problems_;
    std::map<std::string, TemplateDef, std::less<>> defs_;
    std::vector<TemplateDef*> building_;
    size_t templateObjects_ = 0;
};
