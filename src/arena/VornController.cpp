/*
 * Flies an orb at a target looked up once in Start and uses it up on the first matching contact.
 * isHealerBAD picks both the target and the branch in OnTriggerEnter2D: the player is healed by
 * message, the boss through its Healable interface. Consume marks the orb used, spawns the effect
 * and requests removal for either branch.
 */
#include "arena/VornController.h"

#include "arena/Healable.h"
#include "arena/Homing.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

void VornController::Describe(ClassInfo<VornController>& c) {
    c.Field("player", &VornController::player);
    c.Field("playerTransform", &VornController::playerTransform);
    c.Field("rb", &VornController::rb);
    c.Field("rotateSpeed", &VornController::rotateSpeed).Range(range::kTurnSpeed);
    c.Field("speed", &VornController::speed).Range(range::kSpeed);
    c.Field("healingPower", &VornController::healingPower).Range(range::kHealth);
    c.Field("explosion", &VornController::explosion);
    c.Field("isHealerBAD", &VornController::isHealerBAD);
    c.Field("isRed", &VornController::isRed);
}

void VornController::Start() {
    player = scene().Find(isHealerBAD ? "BOSS5" : "Player");
    playerTransform = player;
    rb = GetComponent<Rigidbody2D>();
}

void VornController::Update() {
    if (!rb) return;
    // Without a target the orb flies on along its heading, still turning at its last rate.
    if (playerTransform) homing::Turn(*rb, *gameObject(), playerTransform->position().xy(), rotateSpeed);
    homing::Forward(*rb, *gameObject(), speed);
}

void VornController::OnTriggerEnter2D(Collider2D& other) {
    static const Msg kGetHealing("GetHealing");
    static const Msg kHealSound("healtt");
    if (consumed_) return;
    GameObject* hit = other.gameObject();
    if (!hit) return;
    if (hit->tag == "Player" && !isHealerBAD) {
        // consumed_ is set before the healing goes out, so a second collider entering in the same
        // step finds the orb spent.
        Consume(1);
        SendMessage(player, kGetHealing, healingPower);
    } else if (hit->tag == "Enemy" && isHealerBAD && hit->name == "BOSS5") {
        Consume(4);
        // The orb is spent and the sound asked for even when the object has no Healable.
        if (auto* boss = hit->GetComponent<Healable>()) boss->HealUpToFull(kBossHealing);
        SendMessage(scene().Find("AudioManager"), kHealSound);
    }
}

void VornController::Consume(float effectScale) {
    consumed_ = true;
    if (explosion) {
        GameObject* fx = scene().Instantiate(*explosion, gameObject()->position(), 0);
        fx->SetLocalScale(fx->localScale() * effectScale);
    }
    // OnTriggerEnter2D still reads members after Consume returns, so it relies on this removal not
    // freeing the orb at once.
    scene().Destroy(gameObject());
}
