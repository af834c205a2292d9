/*
 * Runs a stationary target by handing collisions, hits and death to the shared simple_enemy
 * helpers. Start must come first, because it fills in the life, the sprite and the colour that
 * later hits rely on.
 */
#include "enemies/EnemyController.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"

void EnemyController::Describe(ClassInfo<EnemyController>& c) {
    c.Field("player", &EnemyController::player);
    c.Field("color", &EnemyController::color);
    c.Field("explosion", &EnemyController::explosion);
    c.Field("audioManager", &EnemyController::audioManager);
    c.Method("GetDamage", &EnemyController::GetDamage);
    c.Method("GetCritic", &EnemyController::GetCritic);
    c.Method("Die", &EnemyController::Die);
    c.Method("ReturnColor", &EnemyController::ReturnColor);
}

void EnemyController::Start() {
    audioManager = scene().Find("AudioManager");
    player = scene().Find("Player");
    sr = GetComponent<SpriteRenderer>();
    // With 20 life, hits of 8 leave 12, then 4, then -4, so the third one kills.
    life = 20;
    speed = 0.08f;
    // Stored as well as drawn, because ReturnColor needs it once a flash has overwritten the
    // sprite's colour.
    color = simple_enemy::RandomColor(random());
    if (sr) sr->color = color;
}

void EnemyController::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject) simple_enemy::StickArrow(*gameObject(), collision.gameObject);
}

void EnemyController::GetDamage(float damage) {
    // Life and the death action are passed in, so the helper can lower this object's own life and
    // call its Die.
    simple_enemy::TakeHit(*this, life, damage, audioManager, sr, [this] { Die(); });
}

void EnemyController::GetCritic(float damage) {
    GetDamage(damage);
}

void EnemyController::Die() {
    simple_enemy::Die(*this, explosion, audioManager);
}

void EnemyController::ReturnColor() {
    if (sr) sr->color = color;
}
