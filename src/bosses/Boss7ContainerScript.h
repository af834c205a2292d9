#pragma once
#include "enemies/SharedHealth.h"
#include "platform/core/Core.h"

class ParticleSystem;
class PlayerController;

/// The seventh boss ("Boss7Container"): four element orbs, FIRE, WATER, EARTH and WIND, carried as its
/// children. The container keeps the boss's shared health (every hit on an orb is passed on here), follows
/// the player while it spins, and runs the attack cycle: a scatter of slow element balls, rows of spinning
/// ball columns that sweep the arena, two axe fighters, a wind that pushes the player while water
/// explosions fall, and a fast spray from one orb.
class Boss7ContainerScript : public Component, public SharedHealth {
    SF_COMPONENT(Boss7ContainerScript, Component)
public:
    Ref<GameObject> player;          ///< the player
    Ref<GameObject> FIRE;            ///< the fire orb (child); every ball names it as its shooter
    Ref<GameObject> WATER;           ///< the water orb (child); always takes part in the columns
    Ref<GameObject> EARTH;           ///< the earth orb (child)
    Ref<GameObject> WIND;            ///< the wind orb (child)
    float health = 4000;             ///< the shared health, set to 4000 when the object starts
    Ref<GameObject> fireball;        ///< the fire orb's ball (a rocket)
    Ref<GameObject> earthball;       ///< the earth orb's ball
    Ref<GameObject> waterball;       ///< the water orb's ball
    Ref<GameObject> windball;        ///< the wind orb's ball
    Ref<GameObject> ballContainer;   ///< a ball column, carrying BallsContainerScript
    Ref<GameObject> AxePrefab;       ///< copied twice by the axe attack
    Ref<GameObject> windEffect;      ///< the wind, with a particle effect along its x axis
    Ref<GameObject> waterExplosion;  ///< dropped around the player while the wind blows

    /// Records the orbs' places, sets the spin and the health, raises the health bar and starts
    /// "Corrutina", "SelectAtacks" and "ChangeRotate".
    void Start() override;
    /// A hit on an orb, passed on by the enemy base: lowers the shared health; at 0 or below the boss falls
    /// (the exit opens, the bar goes, the field is cleared and the orbs die). Every such hit repeats that.
    void GetDamage(float i);
    /// The shared health, which the boss's health bar follows.
    float sharedHealth() const override { return health; }

    /// "Corrutina": every physics step, 6 % of the way to the player, then turns by the spin.
    Routine Corrutina();
    /// "ChangeRotate": every 15 s, the spin drifts over 8 s to its opposite.
    Routine ChangeRotate();
    /// "SelectAtacks": 4 s of calm, then one attack after another, each drawn at random.
    Routine SelectAtacks();

    /// "Scatter" (draw 0): 10 to 15 slow balls from random orbs in random directions.
    Routine Scatter();
    /// "Columns" (draws 1 and 5): the orbs line up along the top and send down volleys of ball columns.
    Routine Columns();
    /// "Axes" (draw 2): two axe fighters at the earth and fire orbs.
    Routine Axes();
    /// "Wind" (draw 3): the wind pushes the player from one side while water explosions fall around it.
    Routine Wind();
    /// "Spray" (draw 4): 10, 12 or 14 fast balls from one orb.
    Routine Spray();

    /// The attack drawn last (0..5).
    int lastAttack() const { return randomcito; }
    /// The spin, degrees per physics step.
    float spin() const { return rotateSpeed; }
    /// The direction the spin drifts next, +1 or -1.
    int spinSign() const { return sign; }
    /// The local position `orb` had when the container started (zero for another object).
    Vec3 StartPositionOf(const GameObject* orb) const;
    /// Whether the container's shared health has run out.
    bool fallen() const { return health <= 0; }

    static void Describe(ClassInfo<Boss7ContainerScript>& c);

private:
    void Follow(float share);
    void Fall();
    void ClearField();
    void KillOrbs();
    void EndWind();
    GameObject* OrbFor(int pick) const;
    GameObject* BallOf(const GameObject* orb) const;
    GameObject* Throw(GameObject* orb, float speed, float damage);
    void SendColumn(GameObject* orb);
    void LineUpStep();
    void ReturnStep();
    void DropWaterExplosion(int& c);
    PlayerController* Player() const;
    ParticleSystem* WindParticles() const;

    int randomcito = 0;  // the attack drawn last
    Vec3 fireStartPos;
    Vec3 waterStartPos;
    Vec3 earthStartPos;
    Vec3 windStartPos;
    float rotateSpeed = 2;  // degrees per physics step
    int sign = -1;          // the direction rotateSpeed drifts next
    bool windBlowing_ = false;
};

namespace boss7 {
/// Where the orbs line up for the columns (world positions along the top of the arena).
inline constexpr Vec3 kWindRow{0, 155, 0};
inline constexpr Vec3 kFireRow{22, 155, 0};
inline constexpr Vec3 kEarthRow{44, 155, 0};
inline constexpr Vec3 kWaterRow{66, 155, 0};

/// One wind direction: where the wind stands, the way it blows (degrees: the emitter's x axis in the
/// plane) and the push it gives the player's movement.
struct WindSetup {
    Vec3 position;
    float rotation;
    Vec2 push;
};
/// The four winds: from the left, from the right, from above, from below.
inline constexpr WindSetup kWinds[4] = {
    {{-30, 137, 0}, 0, {0.45f, 0}},
    {{90, 137, 0}, 180, {-0.45f, 0}},
    {{30, 177, 0}, -90, {0, -0.45f}},
    {{30, 105, 0}, 90, {0, 0.45f}},
};
}  // namespace boss7
