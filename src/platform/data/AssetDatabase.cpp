/*
 * Turns an assets folder into loaded project settings, a scene index, built templates and, on
 * request, scenes. Loading and checking take the same path: the project file and the index come
 * first, their names complete the catalog, a DataLoader is made from all of these, and the
 * templates are built before a scene is. Scenes are then built one at a time through that shared
 * loader, whose problems are taken after each step. Failures are collected as text instead of
 * stopping at the first, so one run can report faults in several files.
 */
#include "platform/data/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/core/Scene.h"

namespace fs = std::filesystem;

namespace {
using json = nlohmann::json;

enum class FileKind { Unknown, Scene, Templates, Index, Project };

// Judges by top-level keys alone, leaving their values to the readers. The order of the tests
// settles mixed files: one with both "templates" and "objects" counts as a template file, and one
// with "scenes" and "layers" as an index.
FileKind KindOf(const json& doc) {
    if (!doc.is_object()) return FileKind::Unknown;
    if (doc.contains("templates")) return FileKind::Templates;
    if (doc.contains("objects") || doc.contains("settings")) return FileKind::Scene;
    if (doc.contains("scenes")) return FileKind::Index;
    if (doc.contains("layers") || doc.contains("sortingLayers") || doc.contains("ignoreLayerCollisions") ||
        doc.contains("fixedDeltaTime")) {
        return FileKind::Project;
    }
    return FileKind::Unknown;
}

// Keeps index entries to plain names directly inside the scenes folder. The size test refuses a
// bare ".json" (5 characters), while "a.json" (6) passes. The extension is compared with its case,
// so "a.JSON" is refused.
bool ValidSceneFileName(const std::string& f) {
    if (f.size() <= 5 || f.compare(f.size() - 5, 5, ".json") != 0) return false;
    if (f == "index.json" || f[0] == '.') return false;
    // Read as unsigned char because a byte of a UTF-8 letter can be negative as a plain char, and
    // would then fail the control character test.
    for (unsigned char c : f) {
        if (c == '/' || c == '\\' || c < 0x20 || c == ':') return false;
    }
    // Refuses two dots anywhere, not just as a path step, so "a..json" fails too.
    return f.find("..") == std::string::npos;
}

// Gives two spellings of one file the same text, so that paths can be compared. The weak form also
// accepts a path whose last parts do not exist. On an error the path comes back as given, and the
// comparison falls back to the spelling.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    return ec ? path : p.string();
}

bool ReadFile(const std::string& path, std::string& text, DataProblems& problems) {
    std::string error;
    if (ReadTextFile(path, text, error)) return true;
    problems.Add(path, "", error);
    return false;
}
}  // namespace

// Adds to `out` without clearing it, and a bad entry is reported and skipped while the good ones
// around it are kept. A caller can therefore have both problems and usable scenes.
void ReadSceneIndex(const json& doc, const std::string& file,
                    std::map<std::string, std::string, std::less<>>& out, DataProblems& problems) {
    if (!doc.is_object()) {
        problems.Add(
            file, "/",
            "expected a scene index {\"scenes\": {\"Name\": \"file.json\"}}, got " + DescribeJson(doc));
        return;
    }
    // An extra key is a problem but does not end the reading; the scenes below are still taken in.
    for (const auto& [key, value] : doc.items()) {
        if (key != "scenes")
            problems.Add(file, KeyPath("", key), "expected only \"scenes\", got " + Quote(key));
    }
    auto it = doc.find("scenes");
    if (it == doc.end() || !it->is_object()) {
        // A missing key is reported at the root, since "/scenes" does not exist to point at; a
        // value of the wrong type is reported at its own place.
        problems.Add(file, it == doc.end() ? "/" : "/scenes",
                     "expected a \"scenes\" object of scene names to file names, got " +
                         (it == doc.end() ? std::string("none") : DescribeJson(*it)));
        return;
    }
    for (const auto& [name, value] : it->items()) {
        const std::string path = KeyPath("/scenes", name);
        if (name.empty()) {
            problems.Add(file, path, "expected a scene name that is not empty");
            continue;
        }
        // The type test must come first: get_ref throws when the value is not a string.
        if (!value.is_string() || !ValidSceneFileName(value.get_ref<const std::string&>())) {
            problems.Add(
                file, path,
                "expected a file name in the scenes folder ending in .json, without \"/\", \"\\\" or \"..\", "
                "got " +
                    DescribeJson(value));
            continue;
        }
        out[name] = value.get<std::string>();
    }
}

AssetDatabase::AssetDatabase(const ComponentRegistry& registry, TemplateLibrary& templates,
                             AssetCatalog catalog)
    : registry_(registry), templates_(templates), catalog_(std::move(catalog)) {}

AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::IndexPath() const {
    return (fs::path(assetsDir_) / "scenes" / "index.json").string();
}

std::string AssetDatabase::ProjectPath() const {
    return (fs::path(assetsDir_) / "project.json").string();
}

// Starts from fresh defaults so that nothing of an earlier load survives. A file that exists but
// cannot be read or parsed leaves those defaults in place with hasProjectFile_ still true; the
// recorded problem tells the two cases apart.
void AssetDatabase::LoadProject(DataProblems& problems) {
    project_ = ProjectSettings();
    const std::string path = ProjectPath();
    std::error_code ec;
    hasProjectFile_ = fs::exists(path, ec);
    if (!hasProjectFile_) return;  // a project without one keeps the defaults
    std::string text;
    json doc;
    if (!ReadFile(path, text, problems) || !ParseJsonText(text, path, doc, problems)) return;
    ReadProjectSettings(doc, path, project_, problems);
}

// Unlike the project file, the index is required: when it is missing, the failed read is recorded
// as a problem and the scene list stays empty.
void AssetDatabase::LoadIndex(DataProblems& problems) {
    sceneFiles_.clear();
    const std::string path = IndexPath();
    std::string text;
    json doc;
    if (!ReadFile(path, text, problems) || !ParseJsonText(text, path, doc, problems)) return;
    ReadSceneIndex(doc, path, sceneFiles_, problems);
}

// Must run after LoadProject and LoadIndex, whose results it copies into the catalog. A kind the
// catalog already knows is left alone, so names supplied by the caller win over those of the data.
void AssetDatabase::FillCatalog() {
    if (!catalog_.Knows("scene")) catalog_.SetNames("scene", sceneNames());
    if (!catalog_.Knows("sortingLayer")) catalog_.SetNames("sortingLayer", project_.sortingLayers);
    if (!catalog_.Knows("layer")) catalog_.SetNames("layer", project_.LayerNameList());
}

// A missing templates folder is no problem and gives an empty list. The result is sorted because
// directory order is unspecified, and files should be added and reported in the same order on
// every machine.
std::vector<std::string> AssetDatabase::TemplateFiles() const {
    std::vector<std::string> out;
    const fs::path dir = fs::path(assetsDir_) / "templates";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // Steps with increment(ec) because the plain ++ of a range loop would throw on a file system
    // error.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Goes on after a failed step, so problems in the project, the index and the templates appear
// together. Scene files are not opened here: a broken one shows up when it is built or checked.
bool AssetDatabase::Load(const std::string& assetsDir) {
    assetsDir_ = assetsDir;
    problems_.Clear();
    LoadProject(problems_);
    LoadIndex(problems_);
    FillCatalog();
    loader_ = std::make_unique<DataLoader>(registry_, templates_, project_, catalog_);
    for (const std::string& file : TemplateFiles()) {
        std::string text;
        if (ReadFile(file, text, problems_)) loader_->AddTemplates(text, file);
    }
    loader_->BuildTemplates();
    // The loader keeps its own list, so it has to be merged before the result is decided;
    // otherwise a template problem would not make Load fail.
    problems_.Append(loader_->TakeProblems());
    return problems_.empty();
}

std::vector<std::string> AssetDatabase::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : sceneFiles_) out.push_back(name);
    return out;
}

// The view is looked up without making a string, which the map's std::less<> allows. Listed names
// were checked by ReadSceneIndex, so the joined path stays directly in the scenes folder.
std::string AssetDatabase::ScenePath(std::string_view name) const {
    auto it = sceneFiles_.find(name);
    return it == sceneFiles_.end() ? std::string() : (fs::path(assetsDir_) / "scenes" / it->second).string();
}

bool AssetDatabase::BuildScene(Scene& scene, std::string& error) {
    const std::string path = ScenePath(scene.name());
    if (path.empty()) {
        error = IndexPath() + ": /scenes: expected the name of a scene listed there, got " +
                Quote(scene.name()) + SuggestName(scene.name(), sceneNames());
        return false;
    }
    return BuildSceneFromFile(path, scene, error);
}

bool AssetDatabase::BuildSceneFromFile(const std::string& path, Scene& scene, std::string& error,
                                       bool announce) {
    // LoadSceneFromFile can arrive here with a database on which Load was never called; the loader
    // is then made from default project settings and the catalog as it stands.
    if (!loader_) loader_ = std::make_unique<DataLoader>(registry_, templates_, project_, catalog_);
    std::string text, readError;
    if (!ReadTextFile(path, text, readError)) {
        error = path + ": " + readError;
        return false;
    }
    SceneSettings settings;
    const bool ok = loader_->BuildScene(text, path, scene, &settings, announce);
    // Taken whether or not the build worked, but used only on failure, where the joined list
    // becomes the error text.
    DataProblems problems = loader_->TakeProblems();
    if (!ok) {
        error = problems.Join();
        return false;
    }
    // Zero or less means the scene asks for no step of its own, and the engine's current one
    // stays.
    if (settings.fixedDeltaTime > 0) scene.engine().time().fixedDeltaTime = settings.fixedDeltaTime;
    return true;
}

Engine::SceneBuilder AssetDatabase::Builder() {
    return [this](Scene& scene, std::string& error) { return BuildScene(scene, error); };
}

// A file named to Check, with its text and what it holds.
struct AssetDatabase::NamedFile {
    std::string path;
    // Kept from the first read so that the later template and scene steps need not open the file
    // again.
    std::string text;
    FileKind kind = FileKind::Unknown;
};

// Counts a file once it can be read, even if its JSON is then refused, but passes on only files of
// a known kind. With one missing file, one with broken JSON and one good scene, `checked` grows by
// 2 and `named` by 1.
void AssetDatabase::ReadNamedFiles(const std::vector<std::string>& files, std::vector<NamedFile>& named,
                                   int& checked, DataProblems& problems) const {
    for (const std::string& f : files) {
        NamedFile n{f, {}, FileKind::Unknown};
        json doc;
        if (!ReadFile(f, n.text, problems)) continue;
        ++checked;
        if (!ParseJsonText(n.text, f, doc, problems)) continue;
        n.kind = KindOf(doc);
        if (n.kind == FileKind::Unknown) {
            problems.Add(f, "/",
                         "expected a scene (\"objects\"), a template file (\"templates\"), a scene index "
                         "(\"scenes\") or a project file (\"layers\"...), got " +
                             DescribeJson(doc));
            continue;
        }
        // The assets' own index and project file were read already.
        const std::string canonical = Canonical(f);
        if (n.kind == FileKind::Index && canonical != Canonical(IndexPath())) {
            // Read into a throwaway map: a foreign index is checked for problems but does not
            // change which scenes this database knows.
            std::map<std::string, std::string, std::less<>> index;
            ReadSceneIndex(doc, f, index, problems);
        } else if (n.kind == FileKind::Project && canonical != Canonical(ProjectPath())) {
            ProjectSettings project;
            ReadProjectSettings(doc, f, project, problems);
        }
        named.push_back(std::move(n));
    }
}

// Needs the result of ReadNamedFiles to know which of the assets' files to leave out. `countAll`
// is set when no files were named; otherwise the named ones are counted already and the rest are
// mere context.
void AssetDatabase::BuildCheckedTemplates(const std::vector<NamedFile>& named, bool countAll, int& checked,
                                          DataProblems& problems) {
    // Every template of the assets is context; a named template file replaces its own original.
    std::set<std::string> namedTemplateFiles;
    for (const NamedFile& n : named) {
        if (n.kind == FileKind::Templates) namedTemplateFiles.insert(Canonical(n.path));
    }
    for (const std::string& file : TemplateFiles()) {
        // Compared in canonical form, so "./assets/templates/a.json" on the command line still
        // matches the path found in the folder and its templates are not added twice.
        if (namedTemplateFiles.count(Canonical(file))) continue;
        std::string text;
        if (ReadFile(file, text, problems)) loader_->AddTemplates(text, file);
        if (countAll) ++checked;
    }
    // Added after the assets' own files, because replacing needs the earlier definitions in place.
    // This serves a named file from another folder, which the path test above cannot match.
    for (const NamedFile& n : named) {
        if (n.kind == FileKind::Templates) loader_->AddTemplates(n.text, n.path, /*replace=*/true);
    }
    loader_->BuildTemplates();
    problems.Append(loader_->TakeProblems());
}

// Needs loader_ with its templates built. The build's result is ignored since the problems say it
// all, and the scene is destroyed on return. The settings are read but not applied to the scratch
// engine.
void AssetDatabase::CheckSceneText(const std::string& path, const std::string& text, Engine& scratch,
                                   DataProblems& problems) {
    Scene scene(scratch, "check");
    SceneSettings settings;
    loader_->BuildScene(text, path, scene, &settings, /*announce=*/false);
    problems.Append(loader_->TakeProblems());
}

void AssetDatabase::CheckIndexedScenes(Engine& scratch, int& checked, DataProblems& problems) {
    for (const auto& [name, file] : sceneFiles_) {
        const std::string path = (fs::path(assetsDir_) / "scenes" / file).string();
        std::string text;
        std::string error;
        if (!ReadTextFile(path, text, error)) {
            // Blamed on the index entry, not on the scene file, because the entry is what names a
            // file that cannot be read. Two names for one file check and count it twice.
            problems.Add(IndexPath(), KeyPath("/scenes", name),
                         "expected the file of scene " + Quote(name) + " in the scenes folder, " +
                             Quote(file) + ": " + error);
            continue;
        }
        ++checked;
        CheckSceneText(path, text, scratch, problems);
    }
}

void AssetDatabase::CheckUnlistedScenes(Engine& scratch, int& checked, DataProblems& problems) {
    // A scene file the index does not list can never be loaded: report it, and check it anyway.
    std::set<std::string> listed;
    for (const auto& [name, file] : sceneFiles_) listed.insert(file);
    const fs::path dir = fs::path(assetsDir_) / "scenes";
    std::error_code ec;
    std::vector<std::string> unlisted;
    // Looks at the scenes folder itself and not below it, as an index entry cannot name a file in
    // a subfolder.
    if (fs::is_directory(dir, ec)) {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".json" && name != "index.json" && !listed.count(name)) {
                unlisted.push_back(entry.path().string());
            }
        }
    }
    std::sort(unlisted.begin(), unlisted.end());
    for (const std::string& path : unlisted) {
        problems.Add(path, "",
                     "expected every scene file to be listed in " + IndexPath() + ", this one is not");
        std::string text;
        if (!ReadFile(path, text, problems)) continue;
        ++checked;
        CheckSceneText(path, text, scratch, problems);
    }
}

// The project, index and templates are loaded even when files are named, since scenes are checked
// against them. One named scene returns 1; without names, 5 template files, 3 listed scenes and 1
// unlisted one return 9. The assets' project and index files are not counted unless named.
int AssetDatabase::Check(const std::string& assetsDir, const std::vector<std::string>& files, Engine& scratch,
                         DataProblems& problems) {
    assetsDir_ = assetsDir;
    int checked = 0;
    LoadProject(problems);
    LoadIndex(problems);
    FillCatalog();
    loader_ = std::make_unique<DataLoader>(registry_, templates_, project_, catalog_);
    std::vector<NamedFile> named;
    ReadNamedFiles(files, named, checked, problems);
    BuildCheckedTemplates(named, files.empty(), checked, problems);
    if (!files.empty()) {
        // Only scenes are left to do: named templates were built above, and index and project
        // files were handled while reading.
        for (const NamedFile& n : named) {
            if (n.kind == FileKind::Scene) CheckSceneText(n.path, n.text, scratch, problems);
        }
        return checked;
    }
    CheckIndexedScenes(scratch, checked, problems);
    CheckUnlistedScenes(scratch, checked, problems);
    return checked;
}

bool LoadSceneFromFile(const std::string& path, Scene& scene, std::string& error) {
    Engine& engine = scene.engine();
    if (AssetDatabase* db = engine.service<AssetDatabase>())
        return db->BuildSceneFromFile(path, scene, error);
    // Lives just for this call. Its catalog is empty and Load is not run, so the scene is built
    // against whatever templates the engine's library already holds.
    AssetDatabase db(engine.registry(), engine.templates());
    return db.BuildSceneFromFile(path, scene, error);
}
