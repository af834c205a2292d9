#include "platform/physics/Physics2D.h"

#include <array>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr int kLayers = 32;

// Layer names and the collision matrix are shared by every scene of the run: data sets them once.
struct LayerTable {
    std::array<std::string, kLayers> names;
    std::array<uint32_t, kLayers> matrix{};
    uint32_t version = 1;
    bool queriesHitTriggers = false;

    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[2] = "Ignore Raycast";
        names[5] = "UI";
        names[8] = "Enemy";
        matrix.fill(~0u);
        queriesHitTriggers = false;
        ++version;
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayers;
}

PhysicsWorld* WorldOf(Scene& scene) {
    return scene.service<PhysicsWorld>();
}
}  // namespace

namespace Physics2D {

RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask) {
    PhysicsWorld* world = WorldOf(scene);
    return world ? world->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                     int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (PhysicsWorld* world = WorldOf(scene)) world->RaycastAll(origin, direction, distance, layerMask, hits);
    return hits;
}

std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    if (PhysicsWorld* world = WorldOf(scene)) world->OverlapCircleAll(center, radius, layerMask, found);
    return found;
}

bool GetLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return LayersCollide(a, b);
}

void SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    LayerTable& t = Table();
    if (collide) {
        t.matrix[a] |= 1u << b;
        t.matrix[b] |= 1u << a;
    } else {
        t.matrix[a] &= ~(1u << b);
        t.matrix[b] &= ~(1u << a);
    }
    ++t.version;
}

int GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? static_cast<int>(Table().matrix[layer]) : 0;
}

void SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer)) return;
    for (int other = 0; other < kLayers; ++other) {
        SetLayerCollision(layer, other, (static_cast<uint32_t>(mask) >> other) & 1u);
    }
}

bool queriesHitTriggers() {
    return Table().queriesHitTriggers;
}

void SetQueriesHitTriggers(bool on) {
    Table().queriesHitTriggers = on;
}

void ResetLayers() {
    Table().Reset();
}

uint32_t LayerMatrixVersion() {
    return Table().version;
}

bool LayersCollide(int a, int b) {
    return (Table().matrix[a] >> b) & 1u;
}

}  // namespace Physics2D

namespace LayerMask {

int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const LayerTable& t = Table();
    for (int i = 0; i < kLayers; ++i) {
        if (t.names[i] == name) return i;
    }
    return -1;
}

std::string LayerToName(int layer) {
    return ValidLayer(layer) ? Table().names[layer] : std::string();
}

int GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void SetLayerName(int layer, std::string name) {
    if (ValidLayer(layer)) Table().names[layer] = std::move(name);
}

}  // namespace LayerMask
