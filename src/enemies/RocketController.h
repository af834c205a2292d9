#pragma once
#include <string>

#include "platform/core/Component.h"

class Rigidbody2D;

/// A homing enemy rocket (tag "Rocket"): steers toward its target for `aux` + 250 frame updates, then
/// flies straight; explodes on the player, walls (unless invulnerable), other rockets and, once
/// parried, enemies. A parried rocket homes on its shooter at speed 50 and is immune to walls.
class RocketController : public Component {
    SF_COMPONENT(RocketController, Component)
public:
    bool isParried = false;           ///< the rocket has been parried
    float damage = 0;                 ///< sent with "GetDamage" to the player; x2 as "GetCritic" once parried
    float speed = 0;                  ///< flight speed along its own x axis, units per second
    Ref<Rigidbody2D> rb;              ///< own body, found at start
    int cont = 0;                     ///< frame updates since the start
    Ref<GameObject> player;           ///< the homing target: the player, the shooter after a parry
    Ref<GameObject> playerTransform;  ///< the target's position source
    float rotateSpeed = 0;            ///< turn rate at a right angle to the target, degrees per second
    Ref<GameObject> explosion;        ///< explosion template
    Ref<GameObject> shooter;          ///< the enemy that launched it; may be unset
    int aux = 0;                      ///< extra frames of homing beyond 250
    Ref<GameObject> rocketDust;       ///< smoke trail whose particles stop at the explosion; may be unset
    bool invulnerable = false;        ///< walls do not explode it
    bool rocketCollisionBetween = false;  ///< rockets explode each other only if neither has this
    Ref<GameObject> vorn;                 ///< element orb drawn on the rocket; removed at the explosion
    bool isElement = false;     ///< an element rocket (orb animation; explosion heard half the time)
    std::string animationName;  ///< the orb's animation state
    bool MakeEmane = false;     ///< plays the launch sound

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Turns the rocket back toward its shooter, immune to walls. Once only.
    void Parried();
    /// Explodes once: sound, effect, shake; the spent rocket goes 5 s later.
    void Exploit();
    /// Removes the rocket's object.
    void AutoDestruction();
    /// Switches the rocket's polygon collider on (for the template's animation).
    void ActiveCollider();

    /// Whether the rocket has exploded.
    bool exploded() const;

    static void Describe(ClassInfo<RocketController>& c);

private:
    void Steer();
    void HitPlayer(GameObject* other);
};
