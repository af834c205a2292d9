#include "platform/data/DataApp.h"

#include <cstdio>
#include <memory>

#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"

void AddDataOptions(CommandLine& cl, DataOptions& o) {
    cl.AddFlag("check", "check every scene and template (or the files named after it) and exit", &o.check);
    cl.AddString("assets", "DIR", "read the game's data from DIR (default: assets)", &o.assetsDir);
}

int CheckAssets(const std::string& assetsDir, const std::vector<std::string>& files, const ComponentRegistry& registry,
                const AssetCatalog& catalog) {
    Engine scratch;
    TemplateLibrary templates;
    AssetDatabase db(registry, templates, catalog);
    DataProblems problems;
    const int checked = db.Check(assetsDir, files, scratch, problems);
    for (const DataProblem& p : problems.list()) std::printf("%s\n", p.ToString().c_str());
    if (problems.empty()) {
        std::printf("check: %d files, no problems\n", checked);
        return 0;
    }
    std::printf("check: %d files, %zu problem%s\n", checked, problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

bool SetupSceneLoading(Engine& engine, const std::string& assetsDir, std::string& error, const AssetCatalog& catalog) {
    auto db = std::make_shared<AssetDatabase>(engine.registry(), engine.templates(), catalog);
    if (!db->Load(assetsDir)) {
        error = db->problems().Join();
        return false;
    }
    if (db->project().fixedDeltaTime > 0) engine.time().fixedDeltaTime = db->project().fixedDeltaTime;
    engine.SetService<AssetDatabase>(db.get());
    engine.SetService<ProjectSettings>(&db->project());
    // The builder owns the database, so the services stay valid as long as the engine builds with it.
    engine.SetSceneBuilder([db](Scene& scene, std::string& err) { return db->BuildScene(scene, err); });
    return true;
}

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
