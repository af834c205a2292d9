#pragma once
#include "enemies/Enemy.h"

/// An enemy that steers itself into the player along its own y axis; on touch it hurts the player
/// and dies as a counted kill with its coins.
class Chaser : public Enemy {
    SF_COMPONENT(Chaser, Enemy)
public:
    float rotateSpeed =
        0;            ///< steering rate: angular velocity at a right angle to the player, degrees per second
    float speed = 0;  ///< forward speed, units per second

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    static void Describe(ClassInfo<Chaser>& c);
};
