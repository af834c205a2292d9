/*
 * Runs a randomly painted target that ticks its marker every frame and answers each contact twice:
 * StickArrow gets the other object first, then a player is sent GetDamage.
 */
#include "enemies/EnemyStopped.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"

void EnemyStopped::Describe(ClassInfo<EnemyStopped>& c) {
    DescribeMarker(c);
}

void EnemyStopped::Start() {
    FindParts();
    speed = 0.08f;
    PaintRandomly();
}

void EnemyStopped::Update() {
    TickMarker();
}

void EnemyStopped::OnCollisionEnter2D(const Collision2D& collision) {
    static const Msg kGetDamage("GetDamage");
    GameObject* other = collision.gameObject;
    if (!other) return;
    simple_enemy::StickArrow(*gameObject(), other);
    // No amount goes with the message here.
    if (other->tag == "Player") SendMessage(other, kGetDamage);
}
