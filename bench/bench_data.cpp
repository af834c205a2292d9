// Loading and instancing a scene of 2,000 objects from JSON: half plain objects with components
// and references, half placed templates with overrides. Prints, last, "MS scene_2000_load <ms>".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Core.h"
#include "platform/data/AssetCatalog.h"
#include "platform/data/DataLoader.h"
#include "platform/data/ProjectSettings.h"

namespace {

// Compares a full scene load with merely parsing the same JSON text. Fixture generates the text,
// registers the component types, builds the templates and installs a scene builder, so that
// LoadSceneNow runs the loader on that text. Both benchmarks use a fixture of their own, built
// before the timed loop. Collector stores their times by name for main, which prints the ratio and
// the load time.
std::map<std::string, double> g_results;

class Health : public Component {
    SF_COMPONENT(Health, Component)
public:
    float health = 10;
    float healthMax = 10;
    int coins = 0;
    std::string sprite;
    Color tint;
    static void Describe(ClassInfo<Health>& c) {
        c.Field("health", &Health::health);
        c.Field("healthMax", &Health::healthMax);
        c.Field("coins", &Health::coins);
        c.Field("sprite", &Health::sprite).Asset("sprite");
        c.Field("tint", &Health::tint);
    }
};

class Chaser : public Component {
    SF_COMPONENT(Chaser, Component)
public:
    float moveSpeed = 4;
    Vec2 offset;
    Ref<GameObject> target;
    Ref<Health> targetHealth;
    std::vector<Ref<GameObject>> waypoints;
    // The names given here are the keys under "fields" and "overrides" in the JSON, so renaming
    // one means changing the generated scene and the templates too.
    static void Describe(ClassInfo<Chaser>& c) {
        c.Field("moveSpeed", &Chaser::moveSpeed);
        c.Field("offset", &Chaser::offset);
        c.Field("target", &Chaser::target);
        c.Field("targetHealth", &Chaser::targetHealth);
        c.Field("waypoints", &Chaser::waypoints);
    }
};

const char* kTemplates = R"({"templates": [
  {"name": "Square", "tag": "Enemy", "layer": "Enemy",
   "components": [{"type": "Health", "fields": {"health": 3, "healthMax": 3, "sprite": "square"}},
                  {"type": "Chaser", "fields": {"target": "#Square/Eye", "targetHealth": "#Square"}}],
   "children": [{"name": "Eye", "position": [0, 0.3], "components": [{"type": "Health"}]}]}
]})";

// 1,000 plain objects that refer to each other and 500 placed squares (each with a child): 2,000 objects.
std::string MakeScene() {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"name", "Player"},
         {"tag", "Player"},
         {"components", {{{"type", "Health"}, {"fields", {{"health", 5}, {"sprite", "circle"}}}}}}});
    // Starts at 1 because the player is the first of the 1,000. Both computed references stay
    // within Obj1 to Obj999, so each has a target: for i = 200 the health reference is Obj201 and
    // the second waypoint is Obj402, and for i = 999 the health reference wraps to Obj1. Most
    // health references point forward, to an object that comes later in the array.
    for (int i = 1; i < 1000; ++i) {
        objects.push_back({{"name", "Obj" + std::to_string(i)},
                           {"position", {i % 70, i / 70}},
                           {"rotation", i % 360},
                           {"components",
                            {{{"type", "Health"}, {"fields", {{"coins", i}, {"tint", "#ff8800"}}}},
                             {{"type", "Chaser"},
                              {"fields",
                               {{"moveSpeed", 3.5},
                                {"offset", {1, 2}},
                                {"target", "#Player"},
                                {"targetHealth", "#Obj" + std::to_string(i % 999 + 1)},
                                {"waypoints", {"#Player", "#Obj" + std::to_string((i * 7) % 999 + 1)}}}}}}}});
    }
    // Rows of 60 starting at y = 20, clear of the plain objects, whose rows of 70 end at y = 14.
    // The overrides set health to 1 to 5 in turn and point the chaser at the player in place of
    // the template's own target.
    for (int i = 0; i < 500; ++i) {
        objects.push_back(
            {{"template", "@Square"},
             {"name", "Square" + std::to_string(i)},
             {"position", {i % 60, 20 + i / 60}},
             {"overrides", {{"Health", {{"health", 1 + i % 5}}}, {"Chaser", {{"target", "#Player"}}}}}});
    }
    return nlohmann::json({{"settings", {{"cameraSize", 12}}}, {"objects", objects}}).dump();
}

// Order matters in the constructor: component types, layer name and sprite names are set before
// the loader builds the templates that use them. The scene builder captures this, so a fixture
// must stay where it was constructed.
struct Fixture {
    Fixture() : text(MakeScene()) {
        engine.registry().Add<Health>();
        engine.registry().Add<Chaser>();
        project.layerNames[8] = "Enemy";
        catalog.SetNames("sprite", {"square", "circle"});
        loader = std::make_unique<DataLoader>(engine.registry(), engine.templates(), project, catalog);
        loader->AddTemplates(kTemplates, "bench_templates.json");
        // A template failure is only printed here; the constructor carries on and the benchmark
        // still runs.
        if (!loader->BuildTemplates()) std::fprintf(stderr, "%s\n", loader->problems().Join().c_str());
        // Runs within each LoadSceneNow and reads the text again every time, so no iteration
        // reuses an earlier parse. On failure the loader's collected problems become the error
        // text.
        engine.SetSceneBuilder([this](Scene& s, std::string& error) {
            const bool ok = loader->BuildScene(text, "bench_scene.json", s);
            if (!ok) error = loader->TakeProblems().Join();
            return ok;
        });
    }
    Engine engine;
    ProjectSettings project;
    AssetCatalog catalog;
    // Declared after the engine, project and catalog it is constructed with, so it is destroyed
    // before them.
    std::unique_ptr<DataLoader> loader;
    std::string text;
};

void BM_ParseOnly(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // The arguments after the text mean no callback, exceptions on malformed input, and
        // comments skipped.
        auto doc = nlohmann::json::parse(f.text, nullptr, true, true);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Parse, build, resolve references, announce, make current (the old scene is dropped inside).
void BM_Scene2000Load(benchmark::State& state) {
    Fixture f;
    std::string error;
    for (auto _ : state) {
        if (!f.engine.LoadSceneNow("Bench", &error)) {
            // The library requires leaving the loop after SkipWithError, hence the break.
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // If the first load failed there may be no scene to ask, so the count falls back to 0.
    state.counters["objects"] =
        static_cast<double>(f.engine.hasScene() ? f.engine.scene().objects().size() : 0);
}
BENCHMARK(BM_Scene2000Load)->Unit(benchmark::kMillisecond);

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The adjusted time is per iteration in the benchmark's own unit. Both are registered in
        // milliseconds, which is why main can print the load time as MS without converting; a
        // change of unit there would make that label wrong.
        for (const auto& r : runs) g_results[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double parse = g_results["BM_ParseOnly"];
    const double load = g_results["BM_Scene2000Load"];
    // With a load of 12 ms and a parse of 4 ms this prints 3.00: building the scene costs twice as
    // much again as reading the JSON.
    std::printf("RATIO scene_load_vs_json_parse %.2f\n", parse > 0 ? load / parse : 0.0);
    std::printf("MS scene_2000_load %.3f\n", load);
    return 0;
}
