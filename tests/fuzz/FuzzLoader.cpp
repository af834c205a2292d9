// libFuzzer target: arbitrary bytes as a template file, a scene file, a sprite file, an animation file,
// a sound file and a song. Every reader must report problems for any input, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Core.h"
#include "platform/data/AssetCatalog.h"
#include "platform/data/DataLoader.h"
#include "platform/data/ProjectSettings.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/SpriteLibrary.h"

namespace {

class FuzzMark : public Component {
    SF_COMPONENT(FuzzMark, Component)
public:
    int id = 0;
    std::vector<Ref<FuzzMark>> peers;
    static void Describe(ClassInfo<FuzzMark>& c) {
        c.Field("id", &FuzzMark::id);
        c.Field("peers", &FuzzMark::peers);
    }
};

class FuzzAll : public FuzzMark {
    SF_COMPONENT(FuzzAll, FuzzMark)
public:
    bool b = false;
    float f = 0;
    std::string s, sprite;
    Vec2 v2;
    Vec3 v3;
    Color color;
    Ref<GameObject> object;
    Ref<FuzzMark> mark;
    Ref<Component> any;
    std::vector<int> ints;
    std::vector<std::string> clips;
    std::vector<Ref<GameObject>> objects;
    std::vector<Vec2> points;
    static void Describe(ClassInfo<FuzzAll>& c) {
        c.Field("b", &FuzzAll::b);
        c.Field("f", &FuzzAll::f);
        c.Field("s", &FuzzAll::s);
        c.Field("sprite", &FuzzAll::sprite).Asset("sprite");
        c.Field("v2", &FuzzAll::v2);
        c.Field("v3", &FuzzAll::v3);
        c.Field("color", &FuzzAll::color);
        c.Field("object", &FuzzAll::object);
        c.Field("mark", &FuzzAll::mark);
        c.Field("any", &FuzzAll::any);
        c.Field("ints", &FuzzAll::ints);
        c.Field("clips", &FuzzAll::clips).Asset("clip");
        c.Field("objects", &FuzzAll::objects);
        c.Field("points", &FuzzAll::points);
    }
};

// Templates the scene half of each run can place and refer to.
const char* kBaseTemplates = R"({"templates": [
  {"name": "T", "components": [{"type": "FuzzAll", "fields": {"object": "#Kid", "mark": "#T"}}],
   "children": [{"name": "Kid", "components": [{"type": "FuzzMark"}]}]},
  {"name": "U", "children": [{"template": "@T"}, {"template": "@T", "name": "Second"}]}
]})";

struct World {
    World() {
        registry.Add<FuzzMark>();
        registry.Add<FuzzAll>();
        project.layerNames[8] = "Enemy";
        catalog.SetNames("sprite", {"square", "circle"});
        catalog.SetNames("clip", {"shoot"});
    }
    Engine engine;
    ComponentRegistry registry;
    ProjectSettings project;
    AssetCatalog catalog;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

// Sprites the animation half of each run can name as frames.
const SpriteLibrary& BaseSprites() {
    static const SpriteLibrary* sprites = [] {
        auto* lib = new SpriteLibrary();
        lib->LoadText(R"({"sprites": {"dot": {"shape": "circle", "size": 2},
                          "spin": {"palette": {"x": "#fff"}, "frames": [["x"], ["x."]]}}})",
                      "base.json");
        if (!lib->problems().empty()) __builtin_trap();  // the base sprites are good data
        return lib;
    }();
    return *sprites;
}

// A low rate keeps rendering the longest allowed sounds quick.
constexpr int kFuzzSampleRate = 8000;

void FuzzMedia(std::string_view text) {
    SpriteLibrary sprites;
    sprites.LoadText(text, "fuzz.json");
    AnimationLibrary animations;
    animations.LoadText("fuzz", text, "fuzz.json");
    animations.ResolveFrames(BaseSprites());
    AudioLibrary clips;
    clips.LoadSoundText(text, "fuzz.json", kFuzzSampleRate);
    clips.LoadMusicText(text, "fuzz.json", kFuzzSampleRate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzMedia(text);
    {
        TemplateLibrary templates;
        DataLoader loader(w.registry, templates, w.project, w.catalog);
        loader.AddTemplates(text, "fuzz.json");
        loader.BuildTemplates();
        // Whatever got built must be copyable into a scene.
        Scene scene(w.engine, "fuzz");
        for (const std::string& name : templates.names()) {
            if (GameObject* t = templates.Find(name)) scene.Instantiate(*t, {0, 0, 0}, 0);
        }
    }
    {
        TemplateLibrary templates;
        DataLoader loader(w.registry, templates, w.project, w.catalog);
        loader.AddTemplates(kBaseTemplates, "base.json");
        loader.BuildTemplates();
        if (!loader.problems().empty()) __builtin_trap();  // the base templates are good data
        Scene scene(w.engine, "fuzz");
        loader.BuildScene(text, "fuzz.json", scene);
    }
    return 0;
}
