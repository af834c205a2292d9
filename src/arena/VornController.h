#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;

/// A health orb (Vorn): homes in on the player from its first frame and heals it by one point.
/// With `isHealerBAD` it flies to the fifth boss instead and heals that boss.
class VornController : public Component {
    SF_COMPONENT(VornController, Component)
public:
    Ref<GameObject> player;           ///< the homing target: "Player", or "BOSS5" for a healer orb
    Ref<GameObject> playerTransform;  ///< the target's position holder, cached at start
    Ref<Rigidbody2D> rb;              ///< own body, cached at start
    float rotateSpeed = 0;            ///< turning gain, degrees per second at a right angle
    float speed = 0;                  ///< forward speed, units per second
    float healingPower = 0;           ///< value passed with "GetHealing"
    Ref<GameObject> explosion;        ///< effect template copied where the orb is consumed
    bool isHealerBAD = false;         ///< heals the fifth boss instead of the player
    bool isRed = false;               ///< look only

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Health a healer orb gives the fifth boss, up to the boss's healthMax.
    static constexpr float kBossHealing = 70;

    static void Describe(ClassInfo<VornController>& c);

private:
    void Consume(float effectScale);
    bool consumed_ = false;
};
