/*
 * Stores layer names and a collision matrix with one 32-bit row per layer, where bit b of row a
 * says whether a and b collide. Each write sets both mirrored bits, so Collide gives the same
 * answer in either order.
 */
#include "platform/physics/PhysicsLayers.h"

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}
}  // namespace

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    names_[2] = "Ignore Raycast";
    names_[5] = "UI";
    names_[8] = "Enemy";
    matrix_.fill(~0u);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string PhysicsLayers::LayerToName(int layer) const {
    return ValidLayer(layer) ? names_[static_cast<size_t>(layer)] : std::string();
}

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // With the default names, "UI" and "Enemy" give 32 + 256 = 288.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (ValidLayer(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

bool PhysicsLayers::GetLayerCollision(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && Collide(a, b);
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    uint32_t& rowA = matrix_[static_cast<size_t>(a)];
    uint32_t& rowB = matrix_[static_cast<size_t>(b)];
    if (collide) {
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
    // Bumped even when the bit already had this value.
    ++version_;
}

int PhysicsLayers::GetLayerCollisionMask(int layer) const {
    return ValidLayer(layer) ? static_cast<int>(matrix_[static_cast<size_t>(layer)]) : 0;
}

void PhysicsLayers::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer)) return;
    for (int other = 0; other < kCount; ++other) {
        // Going through the pair setter keeps the matrix symmetric: mask 0 for layer 8 clears row
        // 8 and also bit 8 of every other row. The version rises once per layer, 32 in total.
        SetLayerCollision(layer, other, (static_cast<uint32_t>(mask) >> other) & 1u);
    }
}
