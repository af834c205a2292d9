/*
 * Connects the asset database to the application, either to check the data and exit or to let the
 * engine build scenes from it. SetupData chooses between the two from the command line. Both ways
 * first complete a catalog of sprite, state and clip names, keeping the kinds the caller supplied:
 * checking loads the missing ones from disk, while a running engine lends its own libraries. The
 * catalog's lookups hold shared pointers, so they work on owned and on borrowed libraries alike.
 */
#include "platform/data/DataApp.h"

#include <cstdio>
#include <memory>

#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"

namespace {
// Names for --check are only looked up; a low rate keeps rendering the sounds quick.
constexpr int kCheckSampleRate = 8000;

std::vector<std::string> SpriteNames(const SpriteLibrary& sprites) {
    std::vector<std::string> out;
    for (SpriteId id = 0; id < sprites.Count(); ++id) out.push_back(sprites.Get(id).name);
    return out;
}

// The lookup captures the shared pointer by value, which keeps a library loaded just for checking
// alive for as long as the catalog or a copy of it holds the lookup.
void AddSprites(AssetCatalog& catalog, std::shared_ptr<const SpriteLibrary> sprites) {
    std::vector<std::string> names = SpriteNames(*sprites);
    catalog.SetLookup(
        "sprite", [sprites](std::string_view n) { return sprites->Find(n) != kNoSprite; }, std::move(names));
}

// Registers a lookup without a list of names, unlike sprites and clips.
void AddStates(AssetCatalog& catalog, std::shared_ptr<const AnimationLibrary> animations) {
    catalog.SetLookup("state",
                      [animations](std::string_view n) { return animations->Find("", n) != nullptr; });
}

void AddClips(AssetCatalog& catalog, std::shared_ptr<const AudioLibrary> clips) {
    catalog.SetLookup(
        "clip", [clips](std::string_view n) { return clips->Find(std::string(n)) != nullptr; },
        clips->Names());
}

// Keeps the asset database alive as long as the engine.
class DataSystem : public EngineSystem {
public:
    explicit DataSystem(std::unique_ptr<AssetDatabase> db) : db_(std::move(db)) {}
    // Stays valid when the system itself is moved into the engine, because the database sits on
    // the heap and only its owner changes.
    AssetDatabase* database() { return db_.get(); }

private:
    std::unique_ptr<AssetDatabase> db_;
};

// The physics layer names and collision matrix are the project file's.
void ApplyPhysicsLayers(const ProjectSettings& project) {
    // One index serves as layer number and as position in both arrays. The calls are static and
    // take no engine, so the names and masks are not held per engine.
    for (int layer = 0; layer < ProjectSettings::kLayerCount; ++layer) {
        LayerMask::SetLayerName(layer, project.layerNames[static_cast<size_t>(layer)]);
        Physics2D::SetLayerCollisionMask(layer,
                                         static_cast<int>(project.collisionMask[static_cast<size_t>(layer)]));
    }
}

// A shared_ptr that does not own: the engine's libraries live as long as their systems.
template <class T>
std::shared_ptr<const T> Borrow(const T* p) {
    // The empty deleter means that dropping the last copy frees nothing. A catalog with borrowed
    // libraries must therefore not be used after the engine's systems are gone.
    return std::shared_ptr<const T>(p, [](const T*) {});
}
}  // namespace

// The command line receives pointers into `o`, so `o` has to stay in place until parsing is over.
void AddDataOptions(CommandLine& cl, DataOptions& o) {
    cl.AddFlag("check", "check every scene and template (or the files named after it) and exit", &o.check);
    cl.AddString("assets", "DIR", "read the game's data from DIR (default: assets)", &o.assetsDir);
}

AssetCatalog CatalogFromAssets(const std::string& assetsDir) {
    AssetCatalog catalog;
    auto sprites = std::make_shared<SpriteLibrary>();
    sprites->LoadDirectory(assetsDir + "/sprites");
    auto animations = std::make_shared<AnimationLibrary>();
    animations->LoadDirectory(assetsDir + "/animations");
    // Needs the sprites loaded first, since the animations' frames are resolved against them.
    animations->ResolveFrames(*sprites);
    auto clips = std::make_shared<AudioLibrary>();
    clips->LoadAll(assetsDir, kCheckSampleRate);
    AddSprites(catalog, sprites);
    AddStates(catalog, animations);
    AddClips(catalog, clips);
    return catalog;
}

// A kind whose service the engine lacks stays unknown, so this works for an engine set up without
// rendering or sound.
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

// Builds everything in an engine and a template library of its own, so the caller's engine gets no
// scenes or templates from a check.
int CheckAssets(const std::string& assetsDir, const std::vector<std::string>& files,
                const ComponentRegistry& registry, const AssetCatalog& catalog) {
    Engine scratch;
    TemplateLibrary templates;
    AssetCatalog names = catalog;
    // Loading the libraries from disk is the slow part and is skipped when the caller already
    // knows all three kinds. If even one is missing, all are loaded but just the missing ones are
    // copied.
    if (!names.Knows("sprite") || !names.Knows("state") || !names.Knows("clip")) {
        AssetCatalog found = CatalogFromAssets(assetsDir);
        for (const char* kind : {"sprite", "state", "clip"}) {
            if (!names.Knows(kind)) names.CopyKind(found, kind);
        }
    }
    // Declared after `scratch` and `templates` so that it is destroyed before them; it keeps a
    // reference to the library.
    AssetDatabase db(registry, templates, names);
    DataProblems problems;
    const int checked = db.Check(assetsDir, files, scratch, problems);
    for (const DataProblem& p : problems.list()) std::printf("%s\n", p.ToString().c_str());
    const char* noun = checked == 1 ? "file" : "files";
    if (problems.empty()) {
        std::printf("check: %d %s, no problems\n", checked, noun);
        return 0;
    }
    // With one file and two problems this prints "check: 1 file, 2 problems".
    std::printf("check: %d %s, %zu problem%s\n", checked, noun, problems.size(),
                problems.size() == 1 ? "" : "s");
    return 1;
}

bool SetupSceneLoading(Engine& engine, const std::string& assetsDir, std::string& error,
                       const AssetCatalog& catalog) {
    AssetCatalog names = catalog;
    AddEngineAssetNames(engine, names);
    auto owned = std::make_unique<AssetDatabase>(engine.registry(), engine.templates(), names);
    // Tested before anything is installed: on failure the database is destroyed here, and the
    // engine gets no data system, service or scene builder.
    if (!owned->Load(assetsDir)) {
        error = owned->problems().Join();
        return false;
    }
    // The engine owns the database for its whole life, whatever scene builder is set later.
    AssetDatabase* db = engine.AddSystem(std::make_unique<DataSystem>(std::move(owned)))->database();
    // Sets the project's step as the starting value; a scene with its own step overrides it when
    // it is built.
    if (db->project().fixedDeltaTime > 0) engine.time().fixedDeltaTime = db->project().fixedDeltaTime;
    if (auto* render = engine.service<RenderSystem>()) render->SetSortingLayers(db->project().sortingLayers);
    // Without a project file the settings are mere defaults, and applying them would overwrite
    // layer names and masks set elsewhere.
    if (db->hasProjectFile()) ApplyPhysicsLayers(db->project());
    engine.SetService<AssetDatabase>(db);
    // Points at the database's own settings, not at a copy, so a change made through the service
    // is seen by the database too.
    engine.SetService<ProjectSettings>(&db->project());
    engine.SetSceneBuilder(db->Builder());
    // Answers from the index without touching the disk, so a listed scene whose file is missing
    // still counts as known and fails only when built.
    engine.SetSceneCatalog([db](const std::string& name) { return !db->ScenePath(name).empty(); });
    return true;
}

// The check comes first because it takes the positional arguments as file names; in a normal run
// they are an error. The -1 is no exit code but tells the caller to carry on.
int SetupData(Engine& engine, const AppOptions& app, const DataOptions& data, const AssetCatalog& catalog) {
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
