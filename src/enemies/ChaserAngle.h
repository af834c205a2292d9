#pragma once
#include "enemies/SimpleEnemy.h"

class Rigidbody2D;

/// A light chaser with its own small health: steers into the player and dies on touch, hurting it.
/// No floating numbers, kill count or drops.
class ChaserAngle : public SimpleEnemy {
    SF_COMPONENT(ChaserAngle, SimpleEnemy)
public:
    Ref<Rigidbody2D> rb;                     ///< own body, found at start
    Ref<GameObject> impulseEffectContainer;  ///< unused by this kind
    float directionToPlayer = 0;             ///< unused by this kind

protected:
    float temporalX = 0;
    float temporalY = 0;
    int cont = 0;

public:
    Ref<GameObject> impulsePoint;  ///< unused by this kind
    float auxX = 0;                ///< unused
    float auxY = 0;                ///< unused
    float auxZ = 0;                ///< unused

protected:
    Ref<GameObject> playerTransform;

public:
    float rotateSpeed = 0;  ///< steering rate, degrees per second at a right angle
    float speed = 0;        ///< forward speed, units per second

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    static void Describe(ClassInfo<ChaserAngle>& c);
};
