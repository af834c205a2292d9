/*
 * Checks a project's asset files and connects them to a running engine. SetupData chooses the
 * path: with the check option, CheckAssets prints the problems and yields an exit code; otherwise
 * SetupSceneLoading loads the database and publishes it through engine services. Both paths test
 * names against an AssetCatalog, whose lookups are closures over sprite, animation and clip
 * libraries. Those libraries are either loaded from disk by LoadMedia and kept by the closures, or
 * borrowed from the engine, which must then outlive the catalog.
 */
#include "platform/app/DataApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataProblems.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"

namespace fs = std::filesystem;

namespace {
// Names for --check are only looked up; a low rate keeps rendering the sounds quick.
constexpr int kCheckSampleRate = 8000;

std::vector<std::string> SpriteNames(const SpriteLibrary& sprites) {
    std::vector<std::string> out;
    for (SpriteId id = 0; id < sprites.Count(); ++id) out.push_back(sprites.Get(id).name);
    return out;
}

// The lookup holds its own shared_ptr, so the library stays loaded after the MediaCheck that
// created it is gone.
void AddSprites(AssetCatalog& catalog, std::shared_ptr<const SpriteLibrary> sprites) {
    std::vector<std::string> names = SpriteNames(*sprites);
    catalog.SetLookup(
        "sprite", [sprites](std::string_view n) { return sprites->Find(n) != kNoSprite; }, std::move(names));
}

void AddStates(AssetCatalog& catalog, std::shared_ptr<const AnimationLibrary> animations) {
    catalog.SetLookup("state",
                      [animations](std::string_view n) { return animations->Find("", n) != nullptr; });
}

void AddClips(AssetCatalog& catalog, std::shared_ptr<const AudioLibrary> clips) {
    catalog.SetLookup(
        "clip", [clips](std::string_view n) { return clips->Contains(std::string(n)); }, clips->Names());
}

// The sprites, animations and clips of an assets folder (or of the named files only), loaded the way the
// game loads them, with every problem found.
struct MediaCheck {
    std::shared_ptr<SpriteLibrary> sprites = std::make_shared<SpriteLibrary>();
    std::shared_ptr<AnimationLibrary> animations = std::make_shared<AnimationLibrary>();
    std::shared_ptr<AudioLibrary> clips = std::make_shared<AudioLibrary>();
    DataProblems problems;
    int files = 0;

    AssetCatalog Catalog() const {
        AssetCatalog catalog;
        AddSprites(catalog, sprites);
        AddStates(catalog, animations);
        AddClips(catalog, clips);
        return catalog;
    }
};

// Feeds the file total of the summary line. A folder that does not exist counts as 0, so a project
// without music/ is no error here.
int CountFiles(const fs::path& dir, const std::string& ext, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return 0;
    int n = 0;
    auto count = [&](const fs::directory_entry& e) {
        std::error_code fe;
        if (e.is_regular_file(fe) && e.path().extension() == ext) ++n;
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) count(e);
    } else {
        for (const auto& e : fs::directory_iterator(dir, ec)) count(e);
    }
    return n;
}

// The kind of media a named file is, from the folder it sits in: "sprites", "animations", "sounds",
// "music" (a .wav under sounds/ or music/ is "wav"); "" for scenes, templates and the rest.
std::string MediaKind(const std::string& file) {
    const fs::path p(file);
    // Climbs from the file's own folder towards the root, and the nearest folder with a known name
    // decides. "assets/sounds/ui/hit.wav" passes ui, meets sounds and gives "wav";
    // "assets/sounds/ui/hit.json" meets sounds too, but not as its direct parent, so it gives "".
    // A relative path ends the climb by becoming empty, an absolute one at the root, which is its
    // own parent.
    for (fs::path dir = p.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path()) {
        const std::string name = dir.filename().string();
        if ((name == "sounds" || name == "music") && p.extension() == ".wav") return "wav";
        if (name == "sounds" || name == "music" || name == "sprites" || name == "animations") {
            return dir == p.parent_path() && p.extension() == ".json" ? name : "";
        }
    }
    return "";
}

void LoadNamedMedia(MediaCheck& m, const std::string& file, const std::string& kind) {
    // Counted before loading, so a file that cannot be read is still part of the total.
    ++m.files;
    if (kind == "sprites") {
        m.sprites->LoadFile(file);
    } else if (kind == "animations") {
        std::string text, error;
        if (!ReadTextFile(file, text, error)) {
            m.problems.Add(file, "", error);
            return;
        }
        m.animations->LoadText(fs::path(file).stem().string(), text, file);
    } else if (kind == "sounds") {
        m.problems.Append(m.clips->LoadSoundFile(file, kCheckSampleRate));
    } else if (kind == "music") {
        m.problems.Append(m.clips->LoadMusicFile(file, kCheckSampleRate));
    } else {
        m.problems.Append(m.clips->LoadWavFile(file));
    }
}

// With no named media files, everything under `assetsDir`; else only those files (the assets' sprites
// stay the context animation frames are looked up in).
MediaCheck LoadMedia(const std::string& assetsDir, const std::vector<std::string>& named) {
    MediaCheck m;
    const fs::path root(assetsDir);
    std::error_code ec;
    const bool hasSprites = fs::is_directory(root / "sprites", ec);
    if (named.empty()) {
        if (hasSprites) m.sprites->LoadDirectory((root / "sprites").string());
        m.animations->LoadDirectory((root / "animations").string());
        m.problems.Append(m.clips->LoadAll(root, kCheckSampleRate));
        // JSON files count only directly in their folder but .wav files at any depth, the same
        // rule MediaKind applies to named files.
        m.files = CountFiles(root / "sprites", ".json", false) +
                  CountFiles(root / "animations", ".json", false) +
                  CountFiles(root / "sounds", ".json", false) + CountFiles(root / "music", ".json", false) +
                  CountFiles(root / "sounds", ".wav", true) + CountFiles(root / "music", ".wav", true);
    } else {
        // The folder's sprites go through a separate library so that their problems stay behind in
        // it: only the named files are to be reported. The copied sprites still let a named
        // animation refer to them.
        SpriteLibrary context;
        if (hasSprites) context.LoadDirectory((root / "sprites").string());
        for (SpriteId id = 0; id < context.Count(); ++id) m.sprites->Add(context.Get(id));
        for (const std::string& f : named) LoadNamedMedia(m, f, MediaKind(f));
    }
    m.animations->ResolveFrames(*m.sprites);
    // The sprite and animation libraries keep their own problems, while m.problems already holds
    // the clip and read errors. A new list puts the library problems first without losing the
    // others.
    DataProblems found = m.sprites->problems();
    found.Append(m.animations->problems());
    found.Append(m.problems);
    m.problems = std::move(found);
    return m;
}

// Keeps the asset database alive as long as the engine.
class DataSystem : public EngineSystem {
public:
    explicit DataSystem(std::unique_ptr<AssetDatabase> db) : db_(std::move(db)) {}
    AssetDatabase* database() { return db_.get(); }

private:
    std::unique_ptr<AssetDatabase> db_;
};

// A shared_ptr that does not own: the engine's libraries live as long as their systems.
template <class T>
std::shared_ptr<const T> Borrow(const T* p) {
    // The deleter does nothing, so a catalog built on this pointer does not free the engine's
    // library, and its lookups must not be used once that library is gone.
    return std::shared_ptr<const T>(p, [](const T*) {});
}
}  // namespace

void ApplyPhysicsLayers(const ProjectSettings& project, PhysicsLayers& layers) {
    for (int layer = 0; layer < ProjectSettings::kLayerCount; ++layer) {
        layers.SetLayerName(layer, project.layerNames[static_cast<size_t>(layer)]);
        layers.SetLayerCollisionMask(layer,
                                     static_cast<int>(project.collisionMask[static_cast<size_t>(layer)]));
    }
}

// The command line keeps pointers into `o`, which must therefore still exist when the arguments
// are parsed.
void AddDataOptions(CommandLine& cl, DataOptions& o) {
    cl.AddFlag("check", "check every asset file (or the files named after it) and exit", &o.check);
    cl.AddString("assets", "DIR",
                 "read every asset (scenes, templates, sprites, animations, sounds, music) from DIR",
                 &o.assetsDir);
}

AssetCatalog CatalogFromAssets(const std::string& assetsDir) {
    return LoadMedia(assetsDir, {}).Catalog();
}

void AddEngineAssetNames(Engine& engine, AssetCatalog& catalog) {
    if (!catalog.Knows("sprite")) {
        if (const auto* sprites = engine.service<SpriteLibrary>()) AddSprites(catalog, Borrow(sprites));
    }
    if (!catalog.Knows("state")) {
        if (const auto* animations = engine.service<AnimationLibrary>())
            AddStates(catalog, Borrow(animations));
    }
    if (!catalog.Knows("clip")) {
        // An audio system that loaded no clips (tests skip rendering them) cannot check clip names.
        auto* audio = engine.service<AudioSystem>();
        if (audio && !audio->library().Names().empty()) AddClips(catalog, Borrow(&audio->library()));
    }
}

int CheckAssets(const std::string& assetsDir, const std::vector<std::string>& files,
                const ComponentRegistry& registry, const AssetCatalog& catalog) {
    std::vector<std::string> media, data;
    // Each name lands in exactly one list: "assets/sprites/a.json" in media,
    // "assets/scenes/b.json" in data, because MediaKind gives "" for it.
    for (const std::string& f : files) (MediaKind(f).empty() ? data : media).push_back(f);
    const bool onlyMedia = !files.empty() && data.empty();
    // When only scenes or templates are named, `media` is empty and this loads the whole folder,
    // so that their asset names can be looked up. The media problems are then left out of the
    // report, as mediaChecked is false.
    const MediaCheck found = LoadMedia(assetsDir, media);
    const bool mediaChecked = files.empty() || !media.empty();
    Engine scratch;
    TemplateLibrary templates;
    AssetCatalog names = catalog;
    if (!names.Knows("sprite") || !names.Knows("state") || !names.Knows("clip")) {
        // `found` covers the whole folder only if no media was named. Otherwise it lacks the names
        // from the other files, and a scene using one of them would be reported wrongly, so the
        // folder is loaded again in full.
        const AssetCatalog own = media.empty() ? found.Catalog() : CatalogFromAssets(assetsDir);
        for (const char* kind : {"sprite", "state", "clip"}) {
            if (!names.Knows(kind)) names.CopyKind(own, kind);
        }
    }
    DataProblems problems;
    int checked = 0;
    if (mediaChecked) {
        checked += found.files;
        problems.Append(found.problems);
    }
    // An empty data list stands for every scene and template, so a run that names only media has
    // to skip this step or it would check them all.
    if (!onlyMedia) {
        AssetDatabase db(registry, templates, names);
        checked += db.Check(assetsDir, data, scratch, problems);
    }
    for (const std::string& line : problems.Lines()) std::printf("%s\n", line.c_str());
    const char* noun = checked == 1 ? "file" : "files";
    if (problems.empty()) {
        std::printf("check: %d %s, no problems\n", checked, noun);
        return 0;
    }
    std::printf("check: %d %s, %zu problem%s\n", checked, noun, problems.size(),
                problems.size() == 1 ? "" : "s");
    return 1;
}

bool SetupSceneLoading(Engine& engine, const std::string& assetsDir, std::string& error,
                       const AssetCatalog& catalog) {
    AssetCatalog names = catalog;
    AddEngineAssetNames(engine, names);
    auto owned = std::make_unique<AssetDatabase>(engine.registry(), engine.templates(), names);
    // Loading comes before anything is handed over: on failure the database dies with `owned`, and
    // the engine has no service or scene builder that points to it.
    if (!owned->Load(assetsDir)) {
        error = owned->problems().Join();
        return false;
    }
    // The engine owns the database for its whole life, whatever scene builder is set later.
    AssetDatabase* db = engine.AddSystem(std::make_unique<DataSystem>(std::move(owned)))->database();
    // A project step of zero or less leaves the engine's own step in place.
    if (db->project().fixedDeltaTime > 0) engine.time().fixedDeltaTime = db->project().fixedDeltaTime;
    if (auto* render = engine.service<RenderSystem>()) render->SetSortingLayers(db->project().sortingLayers);
    // Without a project file the physics layers keep what was set on them earlier, instead of
    // taking the default settings.
    if (auto* physics = engine.service<PhysicsSystem>(); physics && db->hasProjectFile())
        ApplyPhysicsLayers(db->project(), physics->layers());
    engine.SetService<AssetDatabase>(db);
    engine.SetService<ProjectSettings>(&db->project());
    engine.SetSceneBuilder(db->Builder());
    // A scene exists if the database has a path for it. Capturing the plain pointer works because
    // the DataSystem added above holds the database.
    engine.SetSceneCatalog([db](const std::string& name) { return !db->ScenePath(name).empty(); });
    return true;
}

int SetupData(Engine& engine, const AppOptions& app, const DataOptions& data, const AssetCatalog& catalog) {
    // Has to come before the test for stray arguments: `--check a.json` leaves a.json in
    // positional, while a.json without --check is refused with 2.
    if (data.check) return CheckAssets(data.assetsDir, app.positional, engine.registry(), catalog);
    if (!app.positional.empty()) {
        std::fprintf(stderr, "squarefall: unexpected argument \"%s\" (file names go after --check)\n",
                     app.positional.front().c_str());
        return 2;
    }
    std::string error;
    if (!SetupSceneLoading(engine, data.assetsDir, error, catalog)) {
        std::fprintf(stderr, "squarefall: the game's data has problems:\n%s\n", error.c_str());
        return 1;
    }
    return -1;
}
