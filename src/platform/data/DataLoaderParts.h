#pragma once
// What the data loader's .cpp files share: limits, key lists, small JSON helpers and the records of a
// build. Private to src/platform/data. The loader's work is split by seam: DataLoader.cpp (template files,
// scene files, template order), DataLoaderObjects.cpp (objects, components, template copies),
// DataLoaderFields.cpp (field values and references).
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/DataLoader.h"
#include "platform/data/FieldJson.h"

namespace loader_detail {
using json = nlohmann::json;

// Bounds that keep hostile or mistaken data from exhausting the stack or the memory.
inline constexpr int kMaxTreeDepth = 128;              // levels of children below a root object
inline constexpr size_t kMaxTemplateNesting = 32;      // templates containing templates
inline constexpr size_t kMaxObjects = 100000;          // objects built for one scene or template
inline constexpr size_t kMaxTemplateObjects = 250000;  // objects of all templates of one loader

inline const std::vector<std::string> kObjectKeys = {"name",     "tag",      "layer",    "active",
                                                     "position", "rotation", "scale",    "components",
                                                     "children", "template", "overrides"};
inline const std::vector<std::string> kComponentKeys = {"type", "enabled", "fields"};
inline const std::vector<std::string> kSceneKeys = {"objects", "settings"};
inline const std::vector<std::string> kSceneSettingKeys = {"cameraSize", "fixedDeltaTime"};

inline std::string KeyList(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ", ";
        out += k;
    }
    return out;
}

// Reports every key of `node` that is not one of `keys`.
template <class Report>
inline void CheckKeys(const json& node, const std::vector<std::string>& keys, const std::string& path,
                      Report report) {
    for (const auto& [key, value] : node.items()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        std::string close = ClosestName(key, keys);
        report(KeyPath(path, key), "expected one of " + KeyList(keys) + ", got " + Quote(key) +
                                       (close.empty() ? "" : " (did you mean " + Quote(close) + "?)"));
    }
}

inline const json* Member(const json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

inline int Depth(const GameObject* o) {
    int d = 0;
    for (; o; o = o->parent()) ++d;
    return d;
}

inline int TreeHeight(const GameObject& o) {
    int h = 0;
    for (const GameObject* c : o.children()) h = std::max(h, TreeHeight(*c));
    return h + 1;
}

inline size_t CountTree(const GameObject& o) {
    size_t n = 1;
    for (const GameObject* c : o.children()) n += CountTree(*c);
    return n;
}

inline std::string ComponentList(const GameObject& o) {
    if (o.components().empty()) return "no components";
    std::string out;
    for (const auto& c : o.components()) {
        if (!out.empty()) out += ", ";
        out += c->classInfo() ? c->classInfo()->name() : c->Info().name();
    }
    return out;
}

inline std::vector<std::string> FieldNames(const ClassInfoBase& info) {
    std::vector<std::string> out;
    for (const auto& f : info.fields()) out.push_back(f.name);
    return out;
}
}  // namespace loader_detail

struct DataLoader::TemplateDef {
    enum class State { Unbuilt, Building, Built };
    std::string name;
    std::string file;
    std::string path;
    std::shared_ptr<const nlohmann::json> doc;  // keeps `node` alive until the template is built
    const nlohmann::json* node = nullptr;
    State state = State::Unbuilt;
    bool replaceable = true;  // defined by a file that did not ask to replace others
    GameObject* root = nullptr;
    size_t objectCount = 1;
    int height = 1;
};

struct DataLoader::PendingRef {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::vector<size_t> index;  // list positions from the field down to the reference
    std::string text;
    std::string path;
};

// One file being built: a scene or one template.
struct DataLoader::Unit {
    std::string file;
    Scene* scene = nullptr;            // null while building a template
    TemplateDef* tpl = nullptr;        // the template being built
    std::vector<GameObject*> objects;  // in creation order: the scope of "#Name" references
    std::vector<Component*> added;     // scene components waiting to be announced, in order
    std::vector<PendingRef> refs;
    std::unordered_map<std::string_view, std::vector<GameObject*>> byName;
};
