#pragma once
#include "platform/core/Core.h"

/// The ring of eight Vorns that circles the fifth boss ("8VornsOrbit"). While the boss lives it turns
/// by `rotateSpeed` each frame; while the boss dies it spins fast, fades its Vorns and clears the
/// field of enemies; once the boss is gone it opens the exit portal 8 s later and keeps the field clear.
class bossvornsscript : public Component {
    SF_COMPONENT(bossvornsscript, Component)
public:
    Ref<GameObject> vo1;    ///< orbiting Vorn 1 (sprite, animation, trail)
    Ref<GameObject> vo2;    ///< orbiting Vorn 2
    Ref<GameObject> vo3;    ///< orbiting Vorn 3
    Ref<GameObject> vo4;    ///< orbiting Vorn 4
    Ref<GameObject> vo5;    ///< orbiting Vorn 5
    Ref<GameObject> vo6;    ///< orbiting Vorn 6
    Ref<GameObject> vo7;    ///< orbiting Vorn 7
    Ref<GameObject> vo8;    ///< orbiting Vorn 8
    float rotateSpeed = 4;  ///< orbit speed, degrees per frame (tripled by the boss's rage)
    /// Where the dying boss is put for its death show: the middle of its arena (scene data).
    Vec3 deathPosition{-310.46f, 134.9f, 0};

    /// Finds "BOSS5".
    void Start() override;
    /// The orbit, the dying fade, or the clean-up once the boss is gone.
    void Update() override;

    /// The boss found at start.
    GameObject* boss() const { return BOSS5.get(); }

    static void Describe(ClassInfo<bossvornsscript>& c);

private:
    void BossGone();
    void BossDying(GameObject* boss);
    void DieAllEnemies(bool destroy);

    Ref<GameObject> BOSS5;  // the boss, found at start
};
