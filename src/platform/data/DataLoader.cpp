#include "platform/data/DataLoader.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/data/FieldJson.h"

namespace {
using json = nlohmann::json;

// Bounds that keep hostile or mistaken data from exhausting the stack or the memory.
constexpr int kMaxTreeDepth = 128;              // levels of children below a root object
constexpr size_t kMaxTemplateNesting = 32;      // templates containing templates
constexpr size_t kMaxObjects = 100000;          // objects built for one scene or template
constexpr size_t kMaxTemplateObjects = 250000;  // objects of all templates of one loader

const std::vector<std::string> kObjectKeys = {"name",     "tag",      "layer",    "active",
                                              "position", "rotation", "scale",    "components",
                                              "children", "template", "overrides"};
const std::vector<std::string> kComponentKeys = {"type", "enabled", "fields"};
const std::vector<std::string> kSceneKeys = {"objects", "settings"};
const std::vector<std::string> kSceneSettingKeys = {"cameraSize", "fixedDeltaTime"};

std::string KeyList(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ", ";
        out += k;
    }
    return out;
}

// Reports every key of `node` that is not one of `keys`.
template <class Report>
void CheckKeys(const json& node, const std::vector<std::string>& keys, const std::string& path,
               Report report) {
    for (const auto& [key, value] : node.items()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        std::string close = ClosestName(key, keys);
        report(KeyPath(path, key), "expected one of " + KeyList(keys) + ", got " + Quote(key) +
                                       (close.empty() ? "" : " (did you mean " + Quote(close) + "?)"));
    }
}

const json* Member(const json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

int Depth(const GameObject* o) {
    int d = 0;
    for (; o; o = o->parent()) ++d;
    return d;
}

int TreeHeight(const GameObject& o) {
    int h = 0;
    for (const GameObject* c : o.children()) h = std::max(h, TreeHeight(*c));
    return h + 1;
}

size_t CountTree(const GameObject& o) {
    size_t n = 1;
    for (const GameObject* c : o.children()) n += CountTree(*c);
    return n;
}

std::string ComponentList(const GameObject& o) {
    if (o.components().empty()) return "no components";
    std::string out;
    for (const auto& c : o.components()) {
        if (!out.empty()) out += ", ";
        out += c->classInfo() ? c->classInfo()->name() : c->Info().name();
    }
    return out;
}

std::vector<std::string> FieldNames(const ClassInfoBase& info) {
    std::vector<std::string> out;
    for (const auto& f : info.fields()) out.push_back(f.name);
    return out;
}

void RemapField(const FieldType& type, void* addr,
                const std::unordered_map<const GameObject*, GameObject*>& objMap,
                const std::unordered_map<const Component*, Component*>& compMap) {
    switch (type.kind) {
        case FieldKind::Object: {
            auto* ref = static_cast<Ref<GameObject>*>(addr);
            auto it = objMap.find(ref->get());
            if (it != objMap.end()) *ref = Ref<GameObject>(it->second);
            break;
        }
        case FieldKind::Component: {
            if (!type.getRef || !type.setRef) break;
            auto it = compMap.find(type.getRef(addr));
            if (it != compMap.end()) type.setRef(addr, it->second);
            break;
        }
        case FieldKind::List: {
            if (!type.element) break;
            const size_t n = type.listSize(addr);
            for (size_t i = 0; i < n; ++i) RemapField(*type.element, type.listAt(addr, i), objMap, compMap);
            break;
        }
        default:
            break;
    }
}
}  // namespace

struct DataLoader::TemplateDef {
    enum class State { Unbuilt, Building, Built };
    std::string name;
    std::string file;
    std::string path;
    std::shared_ptr<const json> doc;  // keeps `node` alive until the template is built
    const json* node = nullptr;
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

DataLoader::DataLoader(const ComponentRegistry& registry, TemplateLibrary& templates,
                       const ProjectSettings& project, const AssetCatalog& catalog)
    : registry_(registry), templates_(templates), project_(project), catalog_(catalog) {}

DataLoader::~DataLoader() = default;

DataProblems DataLoader::TakeProblems() {
    DataProblems out = std::move(problems_);
    problems_.Clear();
    return out;
}

std::vector<std::string> DataLoader::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : defs_) out.push_back(name);
    return out;
}

void DataLoader::Problem(const Unit& u, const std::string& path, std::string message) {
    problems_.Add(u.file, path.empty() ? "/" : path, std::move(message));
}

bool DataLoader::AddTemplates(std::string_view text, const std::string& file, bool replace) {
    const size_t before = problems_.size();
    auto doc = std::make_shared<json>();
    if (!ParseJsonText(text, file, *doc, problems_)) return false;
    if (!doc->is_object()) {
        problems_.Add(file, "/",
                      "expected a template file {\"templates\": [...]}, got " + DescribeJson(*doc));
        return false;
    }
    CheckKeys(*doc, {"templates"}, "",
              [&](const std::string& p, std::string m) { problems_.Add(file, p, std::move(m)); });
    const json* list = Member(*doc, "templates");
    if (!list || !list->is_array()) {
        problems_.Add(file, list ? "/templates" : "/",
                      "expected a \"templates\" array of template objects, got " +
                          (list ? DescribeJson(*list) : std::string("none")));
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& node = (*list)[i];
        const std::string path = "/templates/" + std::to_string(i);
        if (!node.is_object()) {
            problems_.Add(
                file, path,
                "expected a template object (name, components, children...), got " + DescribeJson(node));
            continue;
        }
        const json* nameNode = Member(node, "name");
        if (!nameNode || !nameNode->is_string() || nameNode->get_ref<const std::string&>().empty()) {
            problems_.Add(file, path + (nameNode ? "/name" : ""),
                          "expected the template's name as a string that is not empty, got " +
                              (nameNode ? DescribeJson(*nameNode) : std::string("none")));
            continue;
        }
        const std::string& name = nameNode->get_ref<const std::string&>();
        if (name.find('/') != std::string::npos) {
            problems_.Add(
                file, path + "/name",
                "expected a template name without \"/\" (it separates child names), got " + Quote(name));
            continue;
        }
        auto it = defs_.find(name);
        if (it != defs_.end()) {
            TemplateDef& old = it->second;
            if (!(replace && old.replaceable && old.state == TemplateDef::State::Unbuilt)) {
                problems_.Add(file, path + "/name",
                              "expected a template name not used before, " + Quote(name) +
                                  " is already defined in " + old.file + " at " + old.path);
                continue;
            }
        } else if (templates_.Find(name)) {
            problems_.Add(file, path + "/name",
                          "expected a template name not used before, " + Quote(name) + " already exists");
            continue;
        }
        TemplateDef& def = defs_[name];
        def.name = name;
        def.file = file;
        def.path = path;
        def.doc = doc;
        def.node = &node;
        def.replaceable = !replace;
        // The root exists from now on, so that references to the template resolve in any build order.
        def.root = templates_.Create(name);
    }
    return problems_.size() == before;
}

bool DataLoader::BuildTemplates() {
    const size_t before = problems_.size();
    for (auto& [name, def] : defs_) {
        if (def.state == TemplateDef::State::Unbuilt) BuildTemplate(def);
    }
    // Templates build in dependency order; report their problems file by file.
    problems_.SortByFile(before);
    return problems_.size() == before;
}

void DataLoader::BuildTemplate(TemplateDef& def) {
    def.state = TemplateDef::State::Building;
    building_.push_back(&def);
    Unit u;
    u.file = def.file;
    u.tpl = &def;
    BuildEntry(*def.node, def.path, nullptr, def.root, u);
    ResolveRefs(u);
    def.objectCount = u.objects.size();
    def.height = TreeHeight(*def.root);
    building_.pop_back();
    def.state = TemplateDef::State::Built;
    def.node = nullptr;
    def.doc.reset();
}

const GameObject* DataLoader::TemplateForInstance(const std::string& name, Unit& u, const std::string& path) {
    auto it = defs_.find(name);
    if (it == defs_.end()) {
        if (const GameObject* t = templates_.Find(name)) return t;
        Problem(
            u, path,
            "expected the name of a template, got " + Quote("@" + name) + " (no template of that name" +
                [&] {
                    std::string close = ClosestName(name, templates_.names());
                    return close.empty() ? std::string() : "; did you mean " + Quote("@" + close) + "?";
                }() +
                ")");
        return nullptr;
    }
    TemplateDef& d = it->second;
    if (d.state == TemplateDef::State::Building) {
        std::string chain;
        auto first = std::find(building_.begin(), building_.end(), &d);
        for (auto b = first; b != building_.end(); ++b) chain += (*b)->name + " -> ";
        chain += name;
        Problem(u, path,
                "expected a template that does not contain itself, got " + Quote("@" + name) + " (" + chain +
                    ")");
        return nullptr;
    }
    if (d.state == TemplateDef::State::Unbuilt) {
        if (building_.size() >= kMaxTemplateNesting) {
            Problem(u, path,
                    "expected templates nested at most " + std::to_string(kMaxTemplateNesting) +
                        " deep, got " + Quote("@" + name) + " deeper");
            return nullptr;
        }
        BuildTemplate(d);
    }
    return d.root;
}

GameObject* DataLoader::TemplateRoot(std::string_view name, bool needContents) {
    auto it = defs_.find(name);
    if (it == defs_.end()) return templates_.Find(name);
    TemplateDef& d = it->second;
    // A reference into a template (its components or children) needs it built; a plain object
    // reference only needs its root, which exists from the start.
    if (needContents && d.state == TemplateDef::State::Unbuilt && building_.size() < kMaxTemplateNesting) {
        BuildTemplate(d);
    }
    return d.root;
}

GameObject* DataLoader::CreateObject(Unit& u, const std::string& name, GameObject* parent) {
    GameObject* o = u.scene ? u.scene->CreateObject(name, parent) : templates_.CreateChild(parent, name);
    if (!u.scene) ++templateObjects_;
    u.objects.push_back(o);
    return o;
}

Component* DataLoader::AddTo(Unit& u, GameObject* obj, std::unique_ptr<Component> c) {
    if (!u.scene) return obj->AddComponent(std::move(c));
    Component* raw = obj->AddComponentUnannounced(std::move(c));
    u.added.push_back(raw);
    return raw;
}

GameObject* DataLoader::BuildEntry(const json& node, const std::string& path, GameObject* parent,
                                   GameObject* existing, Unit& u) {
    if (!node.is_object()) {
        Problem(u, path, "expected an object (name, components, children...), got " + DescribeJson(node));
        return nullptr;
    }
    const int depth = Depth(parent) + 1;
    if (depth > kMaxTreeDepth) {
        Problem(u, path,
                "expected children nested at most " + std::to_string(kMaxTreeDepth) + " levels deep");
        return nullptr;
    }
    CheckKeys(node, kObjectKeys, path,
              [&](const std::string& p, std::string m) { Problem(u, p, std::move(m)); });

    std::string name;
    bool hasName = false;
    if (const json* n = Member(node, "name")) {
        if (n->is_string()) {
            name = n->get<std::string>();
            hasName = true;
        } else {
            Problem(u, path + "/name", "expected the object's name as a string, got " + DescribeJson(*n));
        }
    }

    GameObject* obj = nullptr;
    const json* tplNode = Member(node, "template");
    if (tplNode) {
        const GameObject* src = nullptr;
        std::string tname;
        const std::string tpath = path + "/template";
        if (!tplNode->is_string() || tplNode->get_ref<const std::string&>().size() < 2 ||
            tplNode->get_ref<const std::string&>()[0] != '@') {
            Problem(u, tpath, "expected a template reference \"@Name\", got " + DescribeJson(*tplNode));
        } else {
            tname = tplNode->get_ref<const std::string&>().substr(1);
            src = TemplateForInstance(tname, u, tpath);
        }
        if (src) {
            auto it = defs_.find(tname);
            const bool known = it != defs_.end() && it->second.state == TemplateDef::State::Built;
            const size_t count = known ? it->second.objectCount : CountTree(*src);
            const int height = known ? it->second.height : TreeHeight(*src);
            if (u.objects.size() + count > kMaxObjects) {
                Problem(u, tpath,
                        "expected at most " + std::to_string(kMaxObjects) +
                            " objects in one scene or template, " + Quote("@" + tname) + " adds " +
                            std::to_string(count) + " more");
                src = nullptr;
            } else if (!u.scene && templateObjects_ + count > kMaxTemplateObjects) {
                Problem(u, tpath,
                        "expected at most " + std::to_string(kMaxTemplateObjects) +
                            " objects in all templates, " + Quote("@" + tname) + " adds " +
                            std::to_string(count) + " more");
                src = nullptr;
            } else if (depth - 1 + height > kMaxTreeDepth) {
                Problem(u, tpath,
                        "expected children nested at most " + std::to_string(kMaxTreeDepth) +
                            " levels deep, " + Quote("@" + tname) + " goes deeper here");
                src = nullptr;
            }
        }
        if (src) {
            obj = CloneTree(*src, parent, existing, u, tpath);
        } else if (existing) {
            obj = existing;
            u.objects.push_back(obj);
        } else {
            obj = CreateObject(u, tname.empty() ? "GameObject" : tname, parent);
        }
        if (hasName && !existing) obj->name = name;
    } else {
        if (const json* o = Member(node, "overrides")) {
            (void)o;
            Problem(u, path + "/overrides",
                    "expected \"overrides\" only on a template instance (with \"template\": \"@Name\")");
        }
        if (existing) {
            obj = existing;
            u.objects.push_back(obj);
        } else if (u.objects.size() >= kMaxObjects || (!u.scene && templateObjects_ >= kMaxTemplateObjects)) {
            Problem(u, path,
                    "expected at most " + std::to_string(kMaxObjects) +
                        " objects in one scene or template and " + std::to_string(kMaxTemplateObjects) +
                        " in all templates");
            return nullptr;
        } else {
            obj = CreateObject(u, hasName ? name : std::string("GameObject"), parent);
        }
    }

    ApplyObjectProps(node, path, obj, u);
    if (tplNode) {
        if (const json* ov = Member(node, "overrides")) {
            if (!ov->is_object()) {
                Problem(u, path + "/overrides",
                        "expected an object of component types to field values, got " + DescribeJson(*ov));
            } else {
                for (const auto& [key, fields] : ov->items()) {
                    ApplyOverride(obj, key, fields, KeyPath(path + "/overrides", key), u);
                }
            }
        }
    }
    if (const json* comps = Member(node, "components")) {
        if (!comps->is_array()) {
            Problem(u, path + "/components", "expected an array of components, got " + DescribeJson(*comps));
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                AddComponentFromData(obj, (*comps)[i], path + "/components/" + std::to_string(i), u);
            }
        }
    }
    if (const json* children = Member(node, "children")) {
        if (!children->is_array()) {
            Problem(u, path + "/children",
                    "expected an array of child objects, got " + DescribeJson(*children));
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                BuildEntry((*children)[i], path + "/children/" + std::to_string(i), obj, nullptr, u);
            }
        }
    }
    return obj;
}

void DataLoader::ApplyObjectProps(const json& node, const std::string& path, GameObject* obj, Unit& u) {
    if (const json* v = Member(node, "tag")) {
        if (v->is_string())
            obj->tag = v->get<std::string>();
        else
            Problem(u, path + "/tag", "expected the tag as a string, got " + DescribeJson(*v));
    }
    if (const json* v = Member(node, "layer")) {
        int layer = ReadLayerValue(*v, project_, u.file, path + "/layer", problems_);
        if (layer >= 0) obj->layer = layer;
    }
    if (const json* v = Member(node, "active")) {
        if (v->is_boolean())
            obj->SetActive(v->get<bool>());
        else
            Problem(u, path + "/active", "expected true or false, got " + DescribeJson(*v));
    }
    if (const json* v = Member(node, "position")) {
        Vec3 p;
        if (ReadJsonVec3(*v, p))
            obj->SetLocalPosition(p);
        else
            Problem(u, path + "/position",
                    "expected a position [x, y] or [x, y, z], got " + DescribeJson(*v));
    }
    if (const json* v = Member(node, "rotation")) {
        float z = 0;
        Vec3 e;
        if (ReadJsonFloat(*v, z)) {
            obj->SetLocalEulerAngles({0, 0, z});
        } else if ((v->is_array() && v->size() == 3 && ReadJsonVec3(*v, e)) ||
                   (v->is_object() && ReadJsonVec3(*v, e))) {
            obj->SetLocalEulerAngles(e);
        } else {
            Problem(u, path + "/rotation",
                    "expected an angle about z in degrees or angles [x, y, z] in degrees, got " +
                        DescribeJson(*v));
        }
    }
    if (const json* v = Member(node, "scale")) {
        float s = 0;
        Vec3 sc;
        if (ReadJsonFloat(*v, s)) {
            obj->SetLocalScale({s, s, s});
        } else if (ReadJsonVec3(*v, sc)) {
            const bool noZ = (v->is_array() && v->size() == 2) || (v->is_object() && !v->contains("z"));
            if (noZ) sc.z = 1;
            obj->SetLocalScale(sc);
        } else {
            Problem(u, path + "/scale",
                    "expected a scale (a number, [x, y] or [x, y, z]), got " + DescribeJson(*v));
        }
    }
}

void DataLoader::AddComponentFromData(GameObject* obj, const json& entry, const std::string& path, Unit& u) {
    if (!entry.is_object()) {
        Problem(u, path,
                "expected a component {\"type\": \"Name\", \"fields\": {...}}, got " + DescribeJson(entry));
        return;
    }
    CheckKeys(entry, kComponentKeys, path,
              [&](const std::string& p, std::string m) { Problem(u, p, std::move(m)); });
    const json* type = Member(entry, "type");
    if (!type || !type->is_string()) {
        Problem(u, type ? path + "/type" : path,
                "expected a \"type\" naming the component class, got " +
                    (type ? DescribeJson(*type) : std::string("none")));
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const ClassInfoBase* info = registry_.Find(typeName);
    if (!info) {
        Problem(u, path + "/type",
                "expected a registered component type, got " + Quote(typeName) +
                    SuggestName(typeName, registry_.names()));
        return;
    }
    std::unique_ptr<Component> comp = info->Create();
    if (!comp) {
        Problem(u, path + "/type",
                "expected a component type that can be created, " + typeName + " cannot (it is abstract)");
        return;
    }
    if (const json* enabled = Member(entry, "enabled")) {
        if (enabled->is_boolean())
            comp->SetEnabled(enabled->get<bool>());
        else
            Problem(u, path + "/enabled", "expected true or false, got " + DescribeJson(*enabled));
    }
    if (const json* fields = Member(entry, "fields"))
        ApplyFields(comp.get(), *info, *fields, path + "/fields", u);
    AddTo(u, obj, std::move(comp));
}

void DataLoader::ApplyOverride(GameObject* obj, const std::string& key, const json& fields,
                               const std::string& path, Unit& u) {
    // "Type" overrides a component of the instance's root, "Child/Path/Type" one of its children.
    const size_t slash = key.rfind('/');
    const std::string childPath = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
    GameObject* target = childPath.empty() ? obj : obj->FindChild(childPath);
    if (!target) {
        Problem(u, path,
                "expected a child path of the instance, " + Quote(obj->name) + " has no child " +
                    Quote(childPath));
        return;
    }
    Component* comp = nullptr;
    for (const auto& c : target->components()) {
        if (c->classInfo()->name() == typeName) {
            comp = c.get();
            break;
        }
    }
    if (!comp) {
        if (const ClassInfoBase* info = registry_.Find(typeName)) comp = target->GetComponent(*info);
    }
    if (!comp) {
        Problem(u, path,
                "expected a component type of the instance, got " + Quote(typeName) + " (" +
                    Quote(target->name) + " has " + ComponentList(*target) + ")");
        return;
    }
    ApplyFields(comp, *comp->classInfo(), fields, path, u);
}

void DataLoader::ApplyFields(Component* comp, const ClassInfoBase& info, const json& fields,
                             const std::string& path, Unit& u) {
    if (!fields.is_object()) {
        Problem(u, path, "expected an object of field values, got " + DescribeJson(fields));
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        const std::string fpath = KeyPath(path, key);
        const FieldInfo* f = info.FindField(key);
        if (!f) {
            std::vector<std::string> names = FieldNames(info);
            Problem(
                u, fpath,
                "expected a field of " + info.name() + ", got " + Quote(key) +
                    (names.empty() ? " (" + info.name() + " has no data fields)" : SuggestName(key, names)));
            continue;
        }
        PendingRef ref;
        ref.component = comp;
        ref.field = f;
        ReadValue(f->type, f->address(comp), value, fpath, u, ref);
    }
}

void DataLoader::ReadValue(const FieldType& t, void* addr, const json& v, const std::string& path, Unit& u,
                           PendingRef& ref) {
    auto wrong = [&] { Problem(u, path, "expected " + DescribeFieldType(t) + ", got " + DescribeJson(v)); };
    switch (t.kind) {
        case FieldKind::Bool:
            if (v.is_boolean())
                *static_cast<bool*>(addr) = v.get<bool>();
            else
                wrong();
            return;
        case FieldKind::Int:
            if (!ReadJsonInt(v, *static_cast<int*>(addr))) wrong();
            return;
        case FieldKind::Float:
            if (!ReadJsonFloat(v, *static_cast<float*>(addr))) wrong();
            return;
        case FieldKind::String: {
            if (!v.is_string()) {
                wrong();
                return;
            }
            const std::string& s = v.get_ref<const std::string&>();
            if (!t.asset.empty() && !s.empty() && !catalog_.Contains(t.asset, s)) {
                std::string close = ClosestName(s, catalog_.Names(t.asset));
                Problem(u, path,
                        "expected the name of a " + t.asset + ", got " + Quote(s) + " (no " + t.asset +
                            " of that name" + (close.empty() ? "" : "; did you mean " + Quote(close) + "?") +
                            ")");
                return;
            }
            *static_cast<std::string*>(addr) = s;
            return;
        }
        case FieldKind::Vec2:
            if (!ReadJsonVec2(v, *static_cast<Vec2*>(addr))) wrong();
            return;
        case FieldKind::Vec3:
            if (!ReadJsonVec3(v, *static_cast<Vec3*>(addr))) wrong();
            return;
        case FieldKind::Color:
            if (!ReadJsonColor(v, *static_cast<Color*>(addr))) wrong();
            return;
        case FieldKind::Object:
        case FieldKind::Component:
            if (v.is_null()) {
                if (t.kind == FieldKind::Object)
                    *static_cast<Ref<GameObject>*>(addr) = nullptr;
                else if (t.setRef)
                    t.setRef(addr, nullptr);
                return;
            }
            if (v.is_string() && !v.get_ref<const std::string&>().empty() &&
                (v.get_ref<const std::string&>()[0] == '#' || v.get_ref<const std::string&>()[0] == '@')) {
                PendingRef r = ref;
                r.text = v.get<std::string>();
                r.path = path;
                u.refs.push_back(std::move(r));
                return;
            }
            wrong();
            return;
        case FieldKind::List: {
            if (!v.is_array() || !t.element) {
                wrong();
                return;
            }
            t.listResize(addr, v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                ref.index.push_back(i);
                ReadValue(*t.element, t.listAt(addr, i), v[i], path + "/" + std::to_string(i), u, ref);
                ref.index.pop_back();
            }
            return;
        }
    }
}

GameObject* DataLoader::FindInUnit(const Unit& u, std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto it = u.byName.find(first);
    if (it == u.byName.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (slash == std::string_view::npos) return o;
        if (GameObject* child = o->FindChild(path.substr(slash + 1))) return child;
    }
    return nullptr;
}

void DataLoader::ResolveRefs(Unit& u) {
    if (u.refs.empty()) return;
    u.byName.clear();
    for (GameObject* o : u.objects) u.byName[o->name].push_back(o);
    const std::string scopeName = u.scene ? "this scene" : "this template";
    for (const PendingRef& r : u.refs) {
        const FieldType* t = &r.field->type;
        void* addr = r.field->address(r.component);
        for (size_t idx : r.index) {
            if (t->kind != FieldKind::List || !t->element || idx >= t->listSize(addr)) {
                addr = nullptr;
                break;
            }
            addr = t->listAt(addr, idx);
            t = t->element.get();
        }
        if (!addr) continue;
        const bool wantsComponent = t->kind == FieldKind::Component;
        const std::string_view body = std::string_view(r.text).substr(1);
        GameObject* target = nullptr;
        if (r.text[0] == '#') {
            target = FindInUnit(u, body);
            if (!target) {
                Problem(u, r.path,
                        "expected the name of an object of " + scopeName + ", got " + Quote(r.text) +
                            " (no object of that name or path)");
                continue;
            }
        } else {
            const size_t slash = body.find('/');
            const std::string_view tname = body.substr(0, slash);
            GameObject* root = TemplateRoot(tname, wantsComponent || slash != std::string_view::npos);
            if (!root) {
                std::string close = ClosestName(tname, templates_.names());
                Problem(u, r.path,
                        "expected the name of a template, got " + Quote(r.text) +
                            " (no template of that name" +
                            (close.empty() ? "" : "; did you mean " + Quote("@" + close) + "?") + ")");
                continue;
            }
            target = slash == std::string_view::npos ? root : root->FindChild(body.substr(slash + 1));
            if (!target) {
                Problem(u, r.path,
                        "expected a child path of template " + Quote(std::string(tname)) + ", got " +
                            Quote(r.text) + " (no child of that path)");
                continue;
            }
        }
        if (!wantsComponent) {
            *static_cast<Ref<GameObject>*>(addr) = Ref<GameObject>(target);
            continue;
        }
        Component* c = t->findOn ? t->findOn(target) : nullptr;
        if (!c || !t->setRef) {
            const std::string cls = t->refClass ? t->refClass()->name() : "component";
            Problem(u, r.path,
                    "expected an object with a " + cls + " component, got " + Quote(r.text) + " (it has " +
                        ComponentList(*target) + ")");
            continue;
        }
        t->setRef(addr, c);
    }
}

GameObject* DataLoader::CloneTree(const GameObject& src, GameObject* parent, GameObject* existing, Unit& u,
                                  const std::string& path) {
    std::unordered_map<const GameObject*, GameObject*> objMap;
    std::unordered_map<const Component*, Component*> compMap;
    std::vector<Component*> copies;
    // Depth-first, parents before children, so that creation order matches the template's.
    struct Item {
        const GameObject* src;
        GameObject* parent;
    };
    std::vector<Item> stack{{&src, parent}};
    GameObject* root = nullptr;
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        GameObject* obj;
        if (!root && existing) {
            obj = existing;
            u.objects.push_back(obj);
        } else {
            obj = CreateObject(u, item.src->name, item.parent);
        }
        if (!root) root = obj;
        obj->tag = item.src->tag;
        obj->layer = item.src->layer;
        obj->SetActive(item.src->activeSelf());
        obj->SetLocalPosition(item.src->localPosition());
        obj->SetLocalEulerAngles(item.src->localEulerAngles());
        obj->SetLocalScale(item.src->localScale());
        objMap[item.src] = obj;
        for (const auto& c : item.src->components()) {
            const ClassInfoBase* info = c->classInfo() ? c->classInfo() : &c->Info();
            std::unique_ptr<Component> copy = info->Clone(*c);
            if (!copy) {
                Problem(u, path,
                        "expected a template whose components can be copied, " + info->name() + " on " +
                            Quote(item.src->name) + " cannot be");
                continue;
            }
            Component* raw = AddTo(u, obj, std::move(copy));
            compMap[c.get()] = raw;
            copies.push_back(raw);
        }
        const auto& kids = item.src->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, obj});
    }
    // References inside the copy to the template's own objects point at the copy's.
    for (Component* c : copies) {
        for (const FieldInfo& f : c->classInfo()->fields()) RemapField(f.type, f.address(c), objMap, compMap);
    }
    return root;
}

void DataLoader::ApplyCameraSize(const Unit& u, float size) {
    const ClassInfoBase* camera = registry_.Find("Camera");
    const FieldInfo* f = camera ? camera->FindField("orthographicSize") : nullptr;
    if (!f || f->type.kind != FieldKind::Float) return;
    for (const GameObject* o : u.objects) {
        for (const auto& c : o->components()) {
            if (c->classInfo()->IsA(camera)) *static_cast<float*>(f->address(c.get())) = size;
        }
    }
}

bool DataLoader::BuildScene(std::string_view text, const std::string& file, Scene& scene,
                            SceneSettings* settingsOut, bool announce) {
    const size_t before = problems_.size();
    json doc;
    if (!ParseJsonText(text, file, doc, problems_)) return false;
    Unit u;
    u.file = file;
    u.scene = &scene;
    if (!doc.is_object()) {
        Problem(u, "/", "expected a scene {\"objects\": [...]}, got " + DescribeJson(doc));
        return false;
    }
    CheckKeys(doc, kSceneKeys, "", [&](const std::string& p, std::string m) { Problem(u, p, std::move(m)); });
    SceneSettings settings;
    if (const json* s = Member(doc, "settings")) {
        if (!s->is_object()) {
            Problem(
                u, "/settings",
                "expected an object of scene settings (cameraSize, fixedDeltaTime), got " + DescribeJson(*s));
        } else {
            CheckKeys(*s, kSceneSettingKeys, "/settings",
                      [&](const std::string& p, std::string m) { Problem(u, p, std::move(m)); });
            ReadPositiveSetting(*s, "cameraSize", 1e6f, settings.cameraSize, file, "/settings", problems_);
            ReadPositiveSetting(*s, "fixedDeltaTime", kMaxFixedStep, settings.fixedDeltaTime, file,
                                "/settings", problems_);
        }
    }
    if (const json* objects = Member(doc, "objects")) {
        if (!objects->is_array()) {
            Problem(u, "/objects", "expected an array of objects, got " + DescribeJson(*objects));
        } else {
            for (size_t i = 0; i < objects->size(); ++i) {
                BuildEntry((*objects)[i], "/objects/" + std::to_string(i), nullptr, nullptr, u);
            }
        }
    }
    ResolveRefs(u);
    if (problems_.size() != before) return false;
    if (settings.cameraSize > 0) ApplyCameraSize(u, settings.cameraSize);
    if (settingsOut) *settingsOut = settings;
    scene.SetService<SceneSettings>(std::make_unique<SceneSettings>(settings));
    if (announce) {
        for (Component* c : u.added) scene.OnComponentAdded(c);
    }
    return true;
}
