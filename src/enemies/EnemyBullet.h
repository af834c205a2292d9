#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;

/// A straight enemy shot (tag "EnemyBullet"): hurts the player once, is spent on walls, and after a
/// "Parried" flies straight back and strikes enemies with a critical of twice its damage. A spent
/// bullet stays pinned, invisible, where it struck until its timed destruction (7 s after its start).
class EnemyBullet : public Component {
    SF_COMPONENT(EnemyBullet, Component)
public:
    float damage = 0;                ///< sent with "GetDamage" to the player; x2 as "GetCritic" once parried
    float speed = 0;                 ///< launch speed along the bullet's own x axis, units per second
    Ref<Rigidbody2D> rb;             ///< own body, found at start
    int cont = 0;                    ///< frames lived
    Ref<GameObject> player;          ///< the player, found at start
    Vec3 deathPosition;              ///< where it struck; (0, 0, 0) while flying
    Ref<GameObject> explosion;       ///< impact effect template
    Ref<GameObject> startExplosion;  ///< muzzle effect template; may be unset
    bool isParried = false;          ///< the bullet has been parried
    bool hitted = false;             ///< the bullet has struck; it strikes only once
    Ref<GameObject> camera;          ///< "Main Camera", found at start
    bool MakeEmane = true;           ///< plays the shot, impact and parry sounds
    bool yaHiceEmane = false;        ///< the shot sound has played
    bool sniperBoss = false;  ///< a sniper boss's bullet: flies on through the player, replaced when parried
    Ref<GameObject> SniperBossBullet;  ///< the bullet that replaces a parried sniper boss's bullet

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Turns the bullet back along its line, red, harmless to the player and deadly to enemies. Once only.
    void Parried();
    /// Replaces a parried sniper boss's bullet with a parried copy of SniperBossBullet.
    void ParryFinal();

    static void Describe(ClassInfo<EnemyBullet>& c);

private:
    Routine CorrutinaAutoDestruccion();
    void Spend();
    void ImpactEffect();
    void HitPlayer(GameObject* other);
    void HitWall(GameObject* other);
    void HitEnemy(GameObject* other);
};
