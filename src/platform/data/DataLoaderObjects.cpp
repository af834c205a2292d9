/*
 * Builds the object tree of a template or scene from JSON entries. BuildEntry makes one object,
 * either plain or as a copy of a template, then applies its properties, overrides, components and
 * children, recursing for the children. Creation goes through CreateObject and AddTo, which hide
 * whether the target is a scene or the template library and record what was made in the Unit. Size
 * and depth limits are checked before objects are created or copied. Most problems leave a usable
 * object in place, so that one pass can report as much as possible.
 */
#include "platform/data/DataLoaderParts.h"

#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateCopier.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/data/DataLimits.h"

using namespace loader_detail;

// Objects are recorded in creation order, which FindInUnit relies on when names repeat.
// templateObjects_ runs on across templates, whereas u.objects covers just the current one.
GameObject* DataLoader::CreateObject(Unit& u, const std::string& name, GameObject* parent) {
    GameObject* o = u.scene ? u.scene->CreateObject(name, parent) : templates_.CreateChild(parent, name);
    if (!u.scene) ++templateObjects_;
    u.objects.push_back(o);
    return o;
}

// Scene components are attached silently and remembered in u.added, so BuildScene can announce
// them after the whole file has proved free of problems. Template components are never announced
// by the loader.
Component* DataLoader::AddTo(Unit& u, GameObject* obj, std::unique_ptr<Component> c) {
    if (!u.scene) return obj->AddComponent(std::move(c));
    Component* raw = obj->AddComponentUnannounced(std::move(c));
    u.added.push_back(raw);
    return raw;
}

// `existing` is the root that AddTemplates already made for a template; other entries pass null
// and get a new object. Returns null when the entry is not an object, lies too deep or exceeds the
// object limits, and its children are then not read.
GameObject* DataLoader::BuildEntry(const json& node, const std::string& path, GameObject* parent,
                                   GameObject* existing, Unit& u) {
    if (!node.is_object()) {
        Problem(u, path, "expected an object (name, components, children...), got " + DescribeJson(node));
        return nullptr;
    }
    // The depth comes from the real parent chain, so levels brought in by a surrounding instance
    // count too.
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

    const json* tplNode = Member(node, "template");
    GameObject* obj = tplNode
                          ? BuildInstance(*tplNode, path, parent, existing, depth, u)
                          : BuildPlainObject(node, path, parent, existing, hasName ? name : "GameObject", u);
    if (!obj) return nullptr;
    // A copy starts with the name of the template's root and takes the entry's name here. An
    // existing root keeps the name it was created with in the library.
    if (tplNode && hasName && !existing) obj->name = name;
    // Runs after the copy, so values given in the entry replace those the instance got from its
    // template.
    ApplyObjectProps(node, path, obj, u);
    BuildEntryContents(node, path, obj, tplNode != nullptr, u);
    return obj;
}

// Checks an instance before anything is copied, so a refused template leaves no partial copy.
// `tname` is filled in as soon as the reference is well formed, even if a later check fails, and
// BuildInstance uses it to name the substitute object.
const GameObject* DataLoader::CheckedTemplate(const json& tplNode, const std::string& tpath, int depth,
                                              Unit& u, std::string& tname) {
    // The shortest valid reference has two characters, "@" and one of the name.
    if (!tplNode.is_string() || tplNode.get_ref<const std::string&>().size() < 2 ||
        tplNode.get_ref<const std::string&>()[0] != '@') {
        Problem(u, tpath, "expected a template reference \"@Name\", got " + DescribeJson(tplNode));
        return nullptr;
    }
    tname = tplNode.get_ref<const std::string&>().substr(1);
    const GameObject* src = TemplateForInstance(tname, u, tpath);
    if (!src) return nullptr;
    auto it = defs_.find(tname);
    // Templates defined through this loader have their size stored by BuildTemplate; those found
    // only in the library are measured by walking them.
    const bool known = it != defs_.end() && it->second.state == TemplateDef::State::Built;
    const size_t count = known ? it->second.objectCount : CountTree(*src);
    const int height = known ? it->second.height : TreeHeight(*src);
    // The count includes the template's root, and reaching the limit exactly is allowed.
    if (u.objects.size() + count > kMaxObjects) {
        Problem(u, tpath,
                "expected at most " + std::to_string(kMaxObjects) + " objects in one scene or template, " +
                    Quote("@" + tname) + " adds " + std::to_string(count) + " more");
        return nullptr;
    }
    // Scenes are exempt, because templateObjects_ counts template objects only.
    if (!u.scene && templateObjects_ + count > kMaxTemplateObjects) {
        Problem(u, tpath,
                "expected at most " + std::to_string(kMaxTemplateObjects) + " objects in all templates, " +
                    Quote("@" + tname) + " adds " + std::to_string(count) + " more");
        return nullptr;
    }
    // The instance's root takes the entry's own level, hence the minus one: a template of height 2
    // placed at depth 3 fills levels 3 and 4, and 3 - 1 + 2 = 4.
    if (depth - 1 + height > kMaxTreeDepth) {
        Problem(u, tpath,
                "expected children nested at most " + std::to_string(kMaxTreeDepth) + " levels deep, " +
                    Quote("@" + tname) + " goes deeper here");
        return nullptr;
    }
    return src;
}

// If the template cannot be used, the problem has already been reported and an object without the
// template's contents takes its place. The rest of the entry can then still be checked, and
// references to the object by name still resolve.
GameObject* DataLoader::BuildInstance(const json& tplNode, const std::string& path, GameObject* parent,
                                      GameObject* existing, int depth, Unit& u) {
    const std::string tpath = path + "/template";
    std::string tname;
    if (const GameObject* src = CheckedTemplate(tplNode, tpath, depth, u, tname))
        return CloneTree(*src, parent, existing, u, tpath);
    if (existing) {
        // An existing root was not made by CreateObject, so it has to be recorded here; otherwise
        // "#" references could not find it and objectCount would miss it.
        u.objects.push_back(existing);
        return existing;
    }
    return CreateObject(u, tname.empty() ? "GameObject" : tname, parent);
}

GameObject* DataLoader::BuildPlainObject(const json& node, const std::string& path, GameObject* parent,
                                         GameObject* existing, const std::string& name, Unit& u) {
    // The overrides are reported here and then passed over by BuildEntryContents, which applies
    // them to instances only.
    if (Member(node, "overrides")) {
        Problem(u, path + "/overrides",
                "expected \"overrides\" only on a template instance (with \"template\": \"@Name\")");
    }
    if (existing) {
        u.objects.push_back(existing);
        return existing;
    }
    // At the limit no further object fits, so the test is >=. CheckedTemplate can use > because it
    // has already added the objects to come.
    if (u.objects.size() >= kMaxObjects || (!u.scene && templateObjects_ >= kMaxTemplateObjects)) {
        Problem(u, path,
                "expected at most " + std::to_string(kMaxObjects) + " objects in one scene or template and " +
                    std::to_string(kMaxTemplateObjects) + " in all templates");
        return nullptr;
    }
    return CreateObject(u, name, parent);
}

// The order matters: overrides run before the entry's own components and children are added, so
// they can reach only what came with the template. To set a field of a component added here, the
// entry uses that component's "fields".
void DataLoader::BuildEntryContents(const json& node, const std::string& path, GameObject* obj, bool instance,
                                    Unit& u) {
    if (const json* ov = Member(node, "overrides"); ov && instance) {
        if (!ov->is_object()) {
            Problem(u, path + "/overrides",
                    "expected an object of component types to field values, got " + DescribeJson(*ov));
        } else {
            for (const auto& [key, fields] : ov->items()) {
                ApplyOverride(obj, key, fields, KeyPath(path + "/overrides", key), u);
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
}

// Properties are independent and a missing one leaves the object's value as it is, which for an
// instance keeps what the template gave it. A value of the wrong form is reported and not applied.
void DataLoader::ApplyObjectProps(const json& node, const std::string& path, GameObject* obj, Unit& u) {
    if (const json* v = Member(node, "tag")) {
        if (v->is_string())
            obj->tag = v->get<std::string>();
        else
            Problem(u, path + "/tag", "expected the tag as a string, got " + DescribeJson(*v));
    }
    if (const json* v = Member(node, "layer")) {
        // ReadLayerValue gets the problem list and reports by itself; a negative result means
        // there is no layer to set.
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
        if (!ReadJsonVec3(*v, p))
            Problem(u, path + "/position",
                    "expected a position [x, y] or [x, y, z], got " + DescribeJson(*v));
        else if (std::string far = PositionProblem(p); !far.empty())
            Problem(u, path + "/position", std::move(far));
        else
            obj->SetLocalPosition(p);
    }
    if (const json* v = Member(node, "rotation")) {
        float z = 0;
        Vec3 e;
        // A single number turns the object about z, so 90 becomes (0, 0, 90). An array needs
        // exactly three angles; the size test turns away [x, y], which would leave the meaning of
        // the angles unclear.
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
        // A single number scales the three axes alike: 2 becomes (2, 2, 2).
        if (ReadJsonFloat(*v, s)) {
            sc = {s, s, s};
        } else if (ReadJsonVec3(*v, sc)) {
            // Without a z given, the z scale is set to 1 so that depth is unchanged: [2, 3]
            // becomes (2, 3, 1).
            const bool noZ = (v->is_array() && v->size() == 2) || (v->is_object() && !v->contains("z"));
            if (noZ) sc.z = 1;
        } else {
            Problem(u, path + "/scale",
                    "expected a scale (a number, [x, y] or [x, y, z]), got " + DescribeJson(*v));
            // There is no scale to check or apply after a failed read. Leaving the method here
            // skips nothing else, because scale is the last property.
            return;
        }
        if (std::string huge = ScaleProblem(sc); !huge.empty())
            Problem(u, path + "/scale", std::move(huge));
        else
            obj->SetLocalScale(sc);
    }
}

// The component is created, enabled or disabled, and given its fields before it is attached to the
// object. Bad fields do not stop it from being attached, so references to it still resolve and
// cause no further problems.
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
    // Create gives null for a class that is registered but cannot be instantiated.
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
    // Moving the unique_ptr does not move the component itself, so the raw pointers that
    // ApplyFields queued in u.refs stay valid.
    AddTo(u, obj, std::move(comp));
}

// The key is split at its last slash, as the type comes at the end: "Arm/Hand/Sprite" gives the
// child path "Arm/Hand" and the type "Sprite". A key without a slash leaves the child path empty
// and selects the instance's root.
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
    // An exact class name is preferred, and the first match wins, so a second component of the
    // same type on that object is not reached by the key.
    for (const auto& c : target->components()) {
        if (c->classInfo()->name() == typeName) {
            comp = c.get();
            break;
        }
    }
    if (!comp) {
        // With no exact match, the name is looked up as a registered class and the object is asked
        // for a component of it.
        if (const ClassInfoBase* info = registry_.Find(typeName)) comp = target->GetComponent(*info);
    }
    if (!comp) {
        Problem(u, path,
                "expected a component type of the instance, got " + Quote(typeName) + " (" +
                    Quote(target->name) + " has " + ComponentList(*target) + ")");
        return;
    }
    // Uses the class of the component found, not the one named in the key, so fields of its actual
    // class can be set as well.
    ApplyFields(comp, *comp->classInfo(), fields, path, u);
}

// Copies a template's tree under `parent`, sending each new object and component through the same
// helpers as hand-written entries, so that they are recorded and counted alike. `path` is that of
// the "template" value, where components that cannot be copied are reported.
GameObject* DataLoader::CloneTree(const GameObject& src, GameObject* parent, GameObject* existing, Unit& u,
                                  const std::string& path) {
    bool first = true;
    TemplateCopier copier(
        [&](const GameObject& original, GameObject* under) {
            // The instance's root may be an object the caller made already.
            const bool root = std::exchange(first, false);
            // Only the first object asked for can be the existing root; the ones below it are
            // created. The existing root is recorded by hand because it bypasses CreateObject.
            if (!root || !existing) return CreateObject(u, original.name, under);
            u.objects.push_back(existing);
            return existing;
        },
        [&](GameObject& obj, std::unique_ptr<Component> copy) { return AddTo(u, &obj, std::move(copy)); },
        [&](const GameObject& original, const std::string& className) {
            Problem(u, path,
                    "expected a template whose components can be copied, " + className + " on " +
                        Quote(original.name) + " cannot be");
        });
    return copier.Copy(src, parent);
}
