#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// Physics layer names ("Default" is 0, "Enemy" and others come from data), the 32 x 32 collision matrix
/// and whether queries report triggers. The physics backend owns one for the engine's life and every
/// scene's world reads it; a world made on its own keeps its own.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;  ///< layers 0..31

    /// The default names (0 "Default", 2 "Ignore Raycast", 5 "UI", 8 "Enemy"), every layer colliding with
    /// every other, and solid-only queries.
    PhysicsLayers();

    /// The layer number of a name, or -1.
    int NameToLayer(std::string_view name) const;
    /// The name of a layer number, or "".
    std::string LayerToName(int layer) const;
    /// The bit mask of the named layers (unknown names add nothing).
    int GetMask(std::initializer_list<std::string_view> names) const;
    /// Names layer `layer` (0..31; others are ignored).
    void SetLayerName(int layer, std::string name);

    /// Whether layers a and b collide (and report triggers to each other); false outside 0..31.
    bool GetLayerCollision(int a, int b) const;
    /// Sets whether layers a and b collide (both ways; existing contacts are re-filtered at the next step).
    void SetLayerCollision(int a, int b, bool collide);
    /// The mask of layers that `layer` collides with (0 for a layer outside 0..31).
    int GetLayerCollisionMask(int layer) const;
    /// Sets the row of the matrix for `layer` (and the matching column of every other layer).
    void SetLayerCollisionMask(int layer, int mask);
    /// Whether layers a and b collide, without range checks (a, b in 0..31): the contact filter's test.
    bool Collide(int a, int b) const { return (matrix_[static_cast<size_t>(a)] >> b) & 1u; }
    /// Bumped whenever the matrix changes (a world then re-filters its fixtures).
    uint32_t version() const { return version_; }

    /// Whether ray casts and overlap queries report triggers (default false).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    /// Makes ray casts and overlap queries report triggers or not.
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> matrix_{};
    uint32_t version_ = 1;
    bool queriesHitTriggers_ = false;
};
