/*
 * Turns template and scene JSON into object trees and collects problems on the way. AddTemplates
 * registers definitions and creates their roots; BuildTemplates fills those roots, and a template
 * needed by another is built on demand by a recursive call. A template or scene is built with its
 * own Unit, which gathers its objects, components and pending references, and ResolveRefs runs
 * once that tree is complete. Problems share the one problems_ list, and success means that the
 * list did not grow during the call.
 */
#include "platform/data/DataLoaderParts.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/data/DataLimits.h"

using namespace loader_detail;

DataLoader::DataLoader(const ComponentRegistry& registry, TemplateLibrary& templates,
                       const ProjectSettings& project, const AssetCatalog& catalog)
    : registry_(registry), templates_(templates), project_(project), catalog_(catalog) {}

DataLoader::~DataLoader() = default;

// A moved-from list need not be empty, so Clear puts problems_ back into a known state before more
// are collected.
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

// An empty path means the document's root and is reported as "/".
void DataLoader::Problem(const Unit& u, const std::string& path, std::string message) {
    problems_.Add(u.file, path.empty() ? "/" : path, std::move(message));
}

// Entries are judged one by one: a bad one is reported and skipped while the rest are still
// registered, so a false result can leave new definitions behind.
bool DataLoader::AddTemplates(std::string_view text, const std::string& file, bool replace) {
    const size_t before = problems_.size();
    // Definitions keep pointers into this document after the call returns, so they share its
    // ownership; BuildTemplate drops a definition's share once it is built.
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
        // ResolveRefs splits a reference at its first slash, so "@A/B" means child B of template A
        // and could not name a template called "A/B".
        if (name.find('/') != std::string::npos) {
            problems_.Add(
                file, path + "/name",
                "expected a template name without \"/\" (it separates child names), got " + Quote(name));
            continue;
        }
        // A name in defs_ has a root in the library as well, so the library is asked only about
        // names that defs_ lacks. There a hit means the template came from somewhere other than
        // this loader's definitions.
        auto it = defs_.find(name);
        if (it != defs_.end()) {
            TemplateDef& old = it->second;
            // Definitions added with `replace` are not replaceable themselves, so a name used
            // twice within one replacing file clashes at its second use. A built template is kept
            // because copies and references may already depend on its tree.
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
    // When A contains B, A's turn builds B too; the state check then skips B when the loop reaches
    // it.
    for (auto& [name, def] : defs_) {
        if (def.state == TemplateDef::State::Unbuilt) BuildTemplate(def);
    }
    // Templates build in dependency order; report their problems file by file.
    problems_.SortByFile(before);
    return problems_.size() == before;
}

// Expects an Unbuilt definition whose node is still set. The Building state and the building_
// stack must be in place before the entry is read, since TemplateForInstance uses them to notice a
// template that contains itself. A definition with problems also ends as Built, so they are not
// reported again by a second build.
void DataLoader::BuildTemplate(TemplateDef& def) {
    def.state = TemplateDef::State::Building;
    building_.push_back(&def);
    Unit u;
    u.file = def.file;
    u.tpl = &def;
    BuildEntry(*def.node, def.path, nullptr, def.root, u);
    ResolveRefs(u);
    // Kept so that CheckedTemplate can test limits without walking the tree. A root with two
    // children counts 3; a template with its own root and two instances of that one counts 1 + 3 +
    // 3 = 7.
    def.objectCount = u.objects.size();
    def.height = TreeHeight(*def.root);
    building_.pop_back();
    def.state = TemplateDef::State::Built;
    def.node = nullptr;
    def.doc.reset();
}

// Returns a root whose tree is ready to be copied, building it first if needed, or null after
// reporting why not.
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
        // The chain starts at the repeated template, not at the bottom of the stack: with X, A, B
        // being built and B using A, the message shows "A -> B -> A".
        auto first = std::find(building_.begin(), building_.end(), &d);
        for (auto b = first; b != building_.end(); ++b) chain += (*b)->name + " -> ";
        chain += name;
        Problem(u, path,
                "expected a template that does not contain itself, got " + Quote("@" + name) + " (" + chain +
                    ")");
        return nullptr;
    }
    if (d.state == TemplateDef::State::Unbuilt) {
        // The stack has one entry for each BuildTemplate call in progress, so this check also
        // bounds the recursion.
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

// Accepts a template that is still being built, unlike TemplateForInstance, so A may refer to "@B"
// while B refers to "@A" although neither may contain the other. An unknown name is left to the
// caller to report; at the nesting limit the root is returned unbuilt.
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

void DataLoader::ApplyCameraSize(const Unit& u, float size) {
    const ClassInfoBase* camera = registry_.Find("Camera");
    const FieldInfo* f = camera ? camera->FindField("orthographicSize") : nullptr;
    // The field is written through a raw float pointer below, so its kind has to be confirmed
    // first.
    if (!f || f->type.kind != FieldKind::Float) return;
    for (const GameObject* o : u.objects) {
        for (const auto& c : o->components()) {
            // IsA includes classes derived from Camera. The scene's setting wins over a size given
            // in a camera's own fields, because this runs after they are read.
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
            ReadStepSetting(*s, "fixedDeltaTime", settings.fixedDeltaTime, file, "/settings", problems_);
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
    // Waits until the last object exists, so a reference may name one that appears later in the
    // file.
    ResolveRefs(u);
    // From here on the file is known to be free of problems; settingsOut, the scene's service and
    // the announcements are left alone otherwise.
    if (problems_.size() != before) return false;
    if (settings.cameraSize > 0) ApplyCameraSize(u, settings.cameraSize);
    if (settingsOut) *settingsOut = settings;
    scene.SetService<SceneSettings>(std::make_unique<SceneSettings>(settings));
    if (announce) {
        // Comes last, so components attached here find references resolved, the camera size
        // applied and SceneSettings available.
        for (Component* c : u.added) scene.OnComponentAdded(c);
    }
    return true;
}
