#pragma once
#include "enemies/SimpleEnemy.h"

/// A standing target of random colour that can only be shot; it never hurts the player.
class EnemyController : public SimpleEnemy {
    SF_COMPONENT(EnemyController, SimpleEnemy)
protected:
    float speed = 0;

public:
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    static void Describe(ClassInfo<EnemyController>& c);
};
