/*
 * Steers the body on each physics step until contact with an object tagged "Player" sends the
 * damage message and ends in the inherited Die.
 */
#include "enemies/Chaser.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

void Chaser::Describe(ClassInfo<Chaser>& c) {
    c.Field("rotateSpeed", &Chaser::rotateSpeed).Range(range::kTurnSpeed);
    c.Field("speed", &Chaser::speed).Range(range::kSpeed);
}

// Calls GetStarted in place of Enemy::Start, so the dash scaling and the healthMax copy made there
// do not run.
void Chaser::Start() {
    GetStarted();
    health = 100;
}

void Chaser::FixedUpdate() {
    if (!rb || !playerTransform) return;
    simple_enemy::SteerInto(*rb, playerTransform->position().xy(), rotateSpeed, speed);
}

void Chaser::OnCollisionEnter2D(const Collision2D& collision) {
    static const Msg kGetDamage("GetDamage");
    GameObject* other = collision.gameObject;
    if (!other) return;
    simple_enemy::StickArrow(*gameObject(), other);
    if (other->tag == "Player") {
        SendMessage(other, kGetDamage);
        Die(5);
    }
}
