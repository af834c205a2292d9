#pragma once
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "platform/data/AssetCatalog.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRect.h"

/// The game's engine without window or sound device, on the real assets: scenes load from assets/scenes,
/// or, for the scene name given to UseSceneText, from a JSON text written by the test. Drives the real UI
/// with touches and keys, as a player would.
class SceneHarness {
public:
    explicit SceneHarness(uint64_t seed = 5);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    /// Builds the scene `name` from `json` instead of the assets (a small level made for the test).
    void UseSceneText(const std::string& name, const std::string& json);
    /// Loads a scene now; false (with a test failure) when it cannot be built.
    bool Load(const std::string& name);
    /// Runs frames of 1/30 s.
    void Frames(int n = 1);
    /// A finger down on the centre of the object's rectangle, lifted the next frame.
    void Tap(const std::string& name);
    /// A key pressed for one frame and released the next.
    void Key(const std::string& key);

    /// Any object of the running scene with that name, shown or not, or the shown object at a path
    /// ("Parent/Child"); a test failure when none.
    GameObject* Obj(const std::string& name);
    /// True when an object of that name exists and is not being removed.
    bool Exists(const std::string& name);
    template <class T>
    T* Get(const std::string& name) {
        GameObject* o = Obj(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    /// The object's rectangle in view pixels.
    RectF RectOf(const std::string& name);

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    Input& input() { return *engine_.service<Input>(); }
    SettingsStore& settings() { return engine_.settings(); }

private:
    LogCapture quiet_;
    Engine engine_;
    std::string textScene_, textJson_, textPath_;
};
