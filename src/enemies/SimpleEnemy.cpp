/*
 * Keeps health, hit flash and death for enemies with a small life pool of their own. FindParts
 * must run first, since it caches the sprite and sound player and fills life. Each hit goes
 * through GetDamage, which either plays the hurt sound or hands over to Die, then tints the sprite
 * red until the delayed ReturnColor. The marker is a separate countdown that Targeted refills and
 * TickMarker spends.
 */
#include "enemies/SimpleEnemy.h"

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kLife = 20;
constexpr int kMarkerFrames = 3;
constexpr float kFlashTime = 0.05f;
constexpr float kExplosionLife = 1;
}  // namespace

void SimpleEnemy::Describe(ClassInfo<SimpleEnemy>& c) {
    c.Field("player", &SimpleEnemy::player);
    c.Field("color", &SimpleEnemy::color);
    c.Field("explosion", &SimpleEnemy::explosion);
    c.Field("audioManager", &SimpleEnemy::audioManager);
    c.Method("GetDamage", &SimpleEnemy::GetDamage);
    c.Method("GetCritic", &SimpleEnemy::GetCritic);
    c.Method("Die", &SimpleEnemy::Die);
    c.Method("ReturnColor", &SimpleEnemy::ReturnColor);
}

void SimpleEnemy::DescribeMarker(ClassInfo<SimpleEnemy>& c) {
    c.Field("target", &SimpleEnemy::target);
    c.Field("targetedCont", &SimpleEnemy::targetedCont).Range(range::kFrames);
    c.Method("Targeted", &SimpleEnemy::Targeted);
}

void SimpleEnemy::FindParts() {
    audioManager = scene().Find("AudioManager");
    player = scene().Find("Player");
    sr = GetComponent<SpriteRenderer>();
    life = kLife;
}

void SimpleEnemy::PaintRandomly() {
    const float r = random().Range(0.0f, 1.0f);
    const float g = random().Range(0.0f, 1.0f);
    const float b = random().Range(0.0f, 1.0f);
    // The colour is kept in the field as well as on the sprite, because ReturnColor restores the
    // field after each flash.
    color = {r, g, b, 1};
    if (sr) sr->color = color;
}

void SimpleEnemy::TickMarker() {
    // The count falls before it is tested and may run below zero while nothing targets the enemy,
    // which keeps the marker hidden. From 3, successive ticks give 2 and 1 (shown), then 0
    // (hidden).
    --targetedCont;
    if (!target) return;
    if (auto* sprite = target->GetComponent<SpriteRenderer>()) sprite->SetEnabled(targetedCont > 0);
}

void SimpleEnemy::GetDamage(float damage) {
    static const Msg kHurt("Hurt1");
    static const Msg kReturnColor("ReturnColor");
    life -= damage;
    // Exactly zero counts as dead: 20 life less a hit of 20 goes to Die, which plays its own sound
    // instead of the hurt one.
    if (life <= 0) {
        Die();
    } else {
        SendMessage(audioManager, kHurt);
    }
    if (sr) sr->color = Color(1, 0, 0, 1);
    Invoke(kReturnColor, kFlashTime);
}

void SimpleEnemy::GetCritic(float damage) {
    GetDamage(damage);
}

// A second death of the same object in the same frame does nothing: one explosion, one sound.
void SimpleEnemy::Die() {
    static const Msg kDieSound("Die1");
    GameObject* me = gameObject();
    if (me->destroyPending()) return;
    if (explosion) scene().Destroy(scene().Instantiate(*explosion, me->position(), 0), kExplosionLife);
    SendMessage(audioManager, kDieSound);
    scene().Destroy(me);
}

void SimpleEnemy::Targeted() {
    targetedCont = kMarkerFrames;
}

void SimpleEnemy::ReturnColor() {
    if (sr) sr->color = color;
}
