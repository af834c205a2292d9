#pragma once
#include "enemies/SimpleEnemy.h"

/// A standing target of random colour that hurts the player on every touch and survives it.
class EnemyStopped : public SimpleEnemy {
    SF_COMPONENT(EnemyStopped, SimpleEnemy)
protected:
    float speed = 0;

public:
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    static void Describe(ClassInfo<EnemyStopped>& c);
};
