#pragma once
#include "enemies/SimpleEnemy.h"

class Rigidbody2D;

/// A leaper: faces the player every frame and leaps at it every 80 frames; dies on touch, hurting it.
class ChaserJump : public SimpleEnemy {
    SF_COMPONENT(ChaserJump, SimpleEnemy)
protected:
    float speed = 0;

public:
    Ref<Rigidbody2D> rb;                     ///< own body, found at start
    Ref<GameObject> impulseEffectContainer;  ///< leap effect template
    float direction = 0;                     ///< angle to the player, degrees

protected:
    float temporalX = 0;
    float temporalY = 0;
    int cont = 0;

public:
    Ref<GameObject> impulsePoint;  ///< where the leap effect appears
    float auxX = 0;                ///< unused
    float auxY = 0;                ///< unused
    float auxZ = 0;                ///< unused

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// A rocket's blast: dies.
    void Exploit();

    static void Describe(ClassInfo<ChaserJump>& c);

private:
    void Aim();
    void Leap();
};
