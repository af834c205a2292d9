/*
 * Sets up a randomly painted target at start and hands every contact that has an object to
 * StickArrow, without sending any damage.
 */
#include "enemies/EnemyController.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"

void EnemyController::Describe(ClassInfo<EnemyController>&) {}

void EnemyController::Start() {
    FindParts();
    speed = 0.08f;
    PaintRandomly();
}

void EnemyController::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject) simple_enemy::StickArrow(*gameObject(), collision.gameObject);
}
