#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/data/DataProblems.h"

/// Project-wide data from assets/project.json: physics layer names and collision matrix,
/// sorting layers, and the physics step length.
struct ProjectSettings {
    static constexpr int kLayerCount = 32;  ///< physics layers 0..31

    std::array<std::string, kLayerCount>
        layerNames;  ///< name of each physics layer ("" unnamed; 0 is "Default")
    std::array<uint32_t, kLayerCount> collisionMask;    ///< bit b of entry a: layers a and b collide
    std::vector<std::string> sortingLayers{"Default"};  ///< sorting layers, drawn first to last
    float fixedDeltaTime = 0;  ///< physics step length, seconds (0: the engine's default)

    /// Layer 0 named "Default", every layer colliding with every other.
    ProjectSettings();
    /// The layer of that name, or -1.
    int LayerOf(std::string_view name) const;
    /// The named layers in layer order.
    std::vector<std::string> LayerNameList() const;
    /// Whether layers a and b collide (both 0..31).
    bool LayersCollide(int a, int b) const;
    /// Sets whether layers a and b collide (both ways).
    void SetLayersCollide(int a, int b, bool collide);
    /// The index of a sorting layer, or -1.
    int SortingLayerOf(std::string_view name) const;
};

/// Reads a project file; every problem found goes to `problems`, valid parts are kept.
void ReadProjectSettings(const nlohmann::json& doc, const std::string& file, ProjectSettings& out,
                         DataProblems& problems);

/// Reads a layer given as a number 0..31 or a layer name of `project`; -1 with a problem recorded otherwise.
int ReadLayerValue(const nlohmann::json& value, const ProjectSettings& project, const std::string& file,
                   const std::string& path, DataProblems& problems);

/// Longest physics step data may ask for, seconds.
inline constexpr float kMaxFixedStep = 1.0f;
/// Shortest physics step data may ask for, seconds (what the engine runs at least).
inline constexpr float kMinFixedStep = kMinFixedDeltaTime;

/// Reads doc[key] as a number in (0, max] into `out`; false when absent or wrong (a problem is recorded).
bool ReadPositiveSetting(const nlohmann::json& doc, const char* key, float max, float& out,
                         const std::string& file, const std::string& path, DataProblems& problems);

/// Settings a scene file gives for itself; installed as a scene service when the scene loads.
struct SceneSettings {
    float cameraSize = 0;      ///< orthographic size of the scene's cameras, world units (0: not given)
    float fixedDeltaTime = 0;  ///< physics step length while this scene runs, seconds (0: not given)
};
