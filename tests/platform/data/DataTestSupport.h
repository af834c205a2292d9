#pragma once
// Small component classes and a fixture for the data loader tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/data/AssetCatalog.h"
#include "platform/data/DataLoader.h"
#include "platform/data/ProjectSettings.h"

namespace datatest {

// A component other fields refer to.
class Marker : public Component {
    SF_COMPONENT(Marker, Component)
public:
    int id = 0;
    static void Describe(ClassInfo<Marker>& c) { c.Field("id", &Marker::id); }
};

// Derives from Marker: found by references and overrides that ask for a Marker.
class SpecialMarker : public Marker {
    SF_COMPONENT(SpecialMarker, Marker)
public:
    float extra = 0;
    static void Describe(ClassInfo<SpecialMarker>& c) { c.Field("extra", &SpecialMarker::extra); }
};

// Holds one field of every kind the loader knows.
class Probe : public Component {
    SF_COMPONENT(Probe, Component)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    std::string sprite;
    std::string state;
    std::string nextScene;
    Vec2 dir;
    Vec3 offset;
    Color tint;
    Ref<GameObject> target;
    Ref<Marker> marker;
    Ref<Component> any;
    std::vector<int> numbers;
    std::vector<Vec2> points;
    std::vector<std::string> clips;
    std::vector<Ref<GameObject>> targets;
    std::vector<Ref<Marker>> markers;

    static void Describe(ClassInfo<Probe>& c) {
        c.Field("flag", &Probe::flag);
        c.Field("count", &Probe::count);
        c.Field("speed", &Probe::speed);
        c.Field("label", &Probe::label);
        c.Field("sprite", &Probe::sprite).Asset("sprite");
        c.Field("state", &Probe::state).Asset("state");
        c.Field("nextScene", &Probe::nextScene).Asset("scene");
        c.Field("dir", &Probe::dir);
        c.Field("offset", &Probe::offset);
        c.Field("tint", &Probe::tint);
        c.Field("target", &Probe::target);
        c.Field("marker", &Probe::marker);
        c.Field("any", &Probe::any);
        c.Field("numbers", &Probe::numbers);
        c.Field("points", &Probe::points);
        c.Field("clips", &Probe::clips).Asset("clip");
        c.Field("targets", &Probe::targets);
        c.Field("markers", &Probe::markers);
    }
};

// Records what it saw when it was attached to a running scene.
class AttachSpy : public Component {
    SF_COMPONENT(AttachSpy, Component)
public:
    static inline int attached = 0;
    Ref<GameObject> other;
    int value = 0;
    bool sawOther = false;
    bool sawValue = false;
    bool sawSibling = false;
    void OnAttached() override {
        ++attached;
        sawOther = other.get() != nullptr;
        sawValue = value != 0;
        sawSibling = gameObject()->GetComponent<Marker>() != nullptr;
    }
    static void Describe(ClassInfo<AttachSpy>& c) {
        c.Field("other", &AttachSpy::other);
        c.Field("value", &AttachSpy::value);
    }
};

// Cannot be created from data.
class AbstractPart : public Component {
    SF_COMPONENT(AbstractPart, Component)
public:
    virtual void Act() = 0;
};

/// The test classes, registered.
inline ComponentRegistry TestRegistry() {
    ComponentRegistry r;
    r.Add<Marker>();
    r.Add<SpecialMarker>();
    r.Add<Probe>();
    r.Add<AttachSpy>();
    r.Add<AbstractPart>();
    return r;
}

/// An engine with the test registry, a catalog of a few sprites, clips and states, and two named layers.
class DataTest : public ::testing::Test {
public:
    DataTest() {
        catalog.SetNames("sprite", {"player_body", "coin"});
        catalog.SetNames("clip", {"shoot", "coin_pickup"});
        catalog.SetNames("state", {"Idle", "Run"});
        project.layerNames[8] = "Player";
        project.layerNames[9] = "Enemy";
        engine.registry() = TestRegistry();
        loader = std::make_unique<DataLoader>(engine.registry(), engine.templates(), project, catalog);
    }

    /// Adds and builds template text; true when clean.
    bool Templates(const std::string& text, const std::string& file = "t.json") {
        bool added = loader->AddTemplates(text, file);
        return loader->BuildTemplates() && added;
    }
    /// Loads scene text through the engine's scene builder; true when it became the current scene.
    bool Load(const std::string& text, const std::string& file = "s.json") {
        engine.SetSceneBuilder([this, text, file](Scene& s, std::string& error) {
            const bool ok = loader->BuildScene(text, file, s);
            error = loader->problems().Join();
            return ok;
        });
        return engine.LoadSceneNow("Loaded");
    }
    /// Every problem so far, one per line, then forgotten.
    std::string Problems() { return loader->TakeProblems().Join(); }
    /// The first object of the current scene with that name, active or not.
    GameObject* Obj(const std::string& name) {
        for (const auto& o : engine.scene().objects()) {
            if (o->name == name) return o.get();
        }
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& name) {
        GameObject* o = Obj(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    LogCapture quiet;  // refused scenes warn; keep the test output readable
    Engine engine;
    AssetCatalog catalog;
    ProjectSettings project;
    std::unique_ptr<DataLoader> loader;
};

}  // namespace datatest
