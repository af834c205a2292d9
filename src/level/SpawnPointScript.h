#pragma once
#include "platform/core/Core.h"

class SpriteRenderer;

/// A floor marker that blinks for a fixed number of frames, throws a burst effect and leaves an enemy
/// (enemy mode) or an explosion (explosion mode) behind, then removes itself.
class SpawnPointScript : public Component {
    SF_COMPONENT(SpawnPointScript, Component)
public:
    Ref<GameObject> spawneableEnemy;
    int spriteShape = 0;
    int timer = 0;
    Ref<SpriteRenderer> SR;
    Color color;
    Ref<GameObject> effect;
    Ref<GameObject> effect2;
    bool active = false;
    Ref<GameObject> camera;
    bool isBoss = false;
    bool bornActive = false;
    bool isExplosion = false;
    Ref<GameObject> circle;
    Ref<GameObject> temporal;
    bool isHealer = false;
    Ref<GameObject> enemy1, enemy2, enemy3, enemy4, enemy5, enemy6, enemy7;
    bool isWater = false;
    Color secundaryColor;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void setActive();
    Routine CameraWidening();

    static void Describe(ClassInfo<SpawnPointScript>& c);

private:
    void EnemyFrame();
    void ExplosionFrame();
    void Blink(Color on);
    void RemoveSprite();
    void MakeEnemy();
    void MakeExplosion();
};
