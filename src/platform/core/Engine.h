#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/core/Time.h"

class CoreObserver;
class SettingsStore;

/// Runs the game: owns the clock, the random generator, the stored settings, the templates,
/// the backends and the current scene, and steps frames in the house order.
class Engine {
public:
    /// Real time the phases of a frame took, seconds (the debug overlay shows them).
    struct FrameTimings {
        double input = 0;     ///< systems' BeginFrame: input sampling and UI routing
        double physics = 0;   ///< starts, FixedUpdate, physics steps and their callbacks
        double updates = 0;   ///< starts and Update
        double routines = 0;  ///< routines and delayed calls
        double cleanup = 0;   ///< destructions and scene loads
        double draw = 0;      ///< systems' EndFrame: drawing and sound
    };
    /// Fills a freshly created scene; returns false with a message to refuse the scene.
    using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
    /// Told after a scene has been loaded and has become the current one.
    using SceneListener = std::function<void(Scene&)>;

    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The game clock (writable: pausing sets timeScale and fixedDeltaTime).
    GameTime& time() { return time_; }
    /// The run's random generator.
    Random& random() { return random_; }
    /// The stored settings (in memory until SetSettings gives a persistent store).
    SettingsStore& settings() { return *settings_; }
    /// Replaces the stored settings store.
    void SetSettings(std::unique_ptr<SettingsStore> store);
    /// The stored objects that scenes copy.
    TemplateLibrary& templates() { return templates_; }
    /// The component classes data may name.
    ComponentRegistry& registry() { return registry_; }

    /// True once a scene has been loaded.
    bool hasScene() const { return scene_ != nullptr; }
    /// The current scene (load one first).
    Scene& scene() { return *scene_; }
    /// Sets how scenes are built from their names (without one, a load makes an empty scene).
    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    /// Tells which scene names can be loaded (without one, every name is assumed to exist).
    void SetSceneCatalog(std::function<bool(const std::string&)> exists) { sceneExists_ = std::move(exists); }
    /// True when a scene of that name can be loaded.
    bool SceneExists(const std::string& name) const { return !sceneExists_ || sceneExists_(name); }
    /// Adds a listener told about every scene that becomes current.
    void AddSceneListener(SceneListener listener) { listeners_.push_back(std::move(listener)); }
    /// Builds the named scene now and makes it current; on failure the running scene stays.
    /// Do not call from inside a frame (use LoadScene).
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    /// Asks for the named scene to be loaded at the end of this frame.
    void LoadScene(const std::string& name) { pendingScene_ = name; }
    /// The scene load asked for this frame, or "".
    const std::string& pendingScene() const { return pendingScene_; }

    // Subsystems. There is one way to find one: service<T>(). Everything it finds is installed at set-up
    // (the engine's in platform/app, the game's in game/) and lives as long as the engine; components only
    // find. Per-scene services (the physics world) are found the same way on the scene, Scene::service<T>(),
    // and installed by the engine's systems when the scene is created.

    /// Installs a system the engine owns from now on: it joins the frame (in the order systems were added,
    /// or at position `at`) and service<T>() finds it, unless a system of type T came before.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system, size_t at = static_cast<size_t>(-1)) {
        T* raw = system.get();
        systems_.insert(systems_.begin() + static_cast<std::ptrdiff_t>(std::min(at, systems_.size())),
                        std::move(system));
        services_.try_emplace(std::type_index(typeid(T)), raw);
        if (scene_) raw->OnSceneCreated(*scene_);
        return raw;
    }
    /// The subsystem of type T installed at set-up (a system, or a part of one such as the input state), or
    /// null when none is.
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Makes `part`, owned by an installed system (or, in a test, by its fixture, which outlives the use),
    /// the one service<T>() finds; null removes it. For set-up only.
    template <class T>
    void SetService(T* part) {
        services_[std::type_index(typeid(T))] = part;
    }

    /// Installs the observer told about this engine's core happenings and named messages (null removes it).
    /// Another engine in the process keeps its own.
    void SetObserver(CoreObserver* observer);
    /// The installed observer, or null (each call site checks it first, so this costs a load).
    CoreObserver* observer() const { return observer_; }
    /// The slot the observer sits in, for the routine scheduler, which reads it where routines start and end.
    CoreObserver* const& observerSlot() const { return observer_; }

    /// Runs one frame that lasted `realSeconds` of real time.
    void RunFrame(float realSeconds);
    /// Asks the main loop to stop after this frame.
    void RequestQuit() { quit_ = true; }
    /// True once a quit was asked for.
    bool quitRequested() const { return quit_; }
    /// The game's pause flag, set by its pause button: kept across scene changes for the engine's life,
    /// false in a new engine.
    bool gameIsPaused() const { return gameIsPaused_; }
    /// Sets the game's pause flag.
    void SetGameIsPaused(bool paused) { gameIsPaused_ = paused; }
    /// Switches the measuring of frame phases on or off (off by default; on, it reads the clock once per
    /// phase).
    void SetFrameTiming(bool on) { timing_ = on; }
    /// Whether frame phases are measured.
    bool frameTiming() const { return timing_; }
    /// The phases of the last frame measured while timing was on.
    const FrameTimings& frameTimings() const { return timings_; }

private:
    void AdvanceClock(float realSeconds);
    void RunPhysics();
    void FinishLoad();
    void NotifySceneLoaded(const Scene& scene, bool ok, const std::string& error);

    GameTime time_;
    CoreObserver* observer_ = nullptr;
    Random random_;
    std::unique_ptr<SettingsStore> settings_;
    TemplateLibrary templates_;
    ComponentRegistry registry_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::unique_ptr<Scene> scene_;
    SceneBuilder builder_;
    std::function<bool(const std::string&)> sceneExists_;
    std::vector<SceneListener> listeners_;
    std::string pendingScene_;
    double physicsAccumulator_ = 0;
    bool quit_ = false;
    bool gameIsPaused_ = false;
    bool timing_ = false;
    FrameTimings timings_;
};
