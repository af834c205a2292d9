#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;

/// A coin: rests on the floor for about 150 frames, then homes in on the player, who collects it.
class CoinController : public Component {
    SF_COMPONENT(CoinController, Component)
public:
    Ref<GameObject> player;           ///< the homing target, found at start by the name "Player"
    Ref<GameObject> playerTransform;  ///< the target's position holder, cached at start
    Ref<Rigidbody2D> rb;              ///< own body, cached at start
    float rotateSpeed = 0;            ///< turning gain, degrees per second at a right angle
    float speed = 0;                  ///< forward speed, units per second
    int cont = 0;                     ///< frame counter; the coin flies once it exceeds 150
    Ref<GameObject> explosion;        ///< effect template copied where the coin is picked up
    bool makeSound = true;            ///< picking it up asks for the coin sound
    int multiplier = 1;               ///< coins added to the player's count

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// True once the coin has been collected (it goes at the end of the frame).
    bool collected() const { return collected_; }

    static void Describe(ClassInfo<CoinController>& c);

private:
    bool collected_ = false;
};
