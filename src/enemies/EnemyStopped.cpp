#include "enemies/EnemyStopped.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"

void EnemyStopped::Describe(ClassInfo<EnemyStopped>& c) {
    c.Field("player", &EnemyStopped::player);
    c.Field("target", &EnemyStopped::target);
    c.Field("color", &EnemyStopped::color);
    c.Field("explosion", &EnemyStopped::explosion);
    c.Field("audioManager", &EnemyStopped::audioManager);
    c.Field("targetedCont", &EnemyStopped::targetedCont).Range(range::kFrames);
    c.Method("GetDamage", &EnemyStopped::GetDamage);
    c.Method("GetCritic", &EnemyStopped::GetCritic);
    c.Method("Die", &EnemyStopped::Die);
    c.Method("Targeted", &EnemyStopped::Targeted);
    c.Method("ReturnColor", &EnemyStopped::ReturnColor);
}

void EnemyStopped::Start() {
    audioManager = scene().Find("AudioManager");
    player = scene().Find("Player");
    sr = GetComponent<SpriteRenderer>();
    life = 20;
    speed = 0.08f;
    color = simple_enemy::RandomColor(random());
    if (sr) sr->color = color;
}

void EnemyStopped::Update() {
    simple_enemy::TickMarker(targetedCont, target);
}

void EnemyStopped::OnCollisionEnter2D(const Collision2D& collision) {
    static const Msg kGetDamage("GetDamage");
    GameObject* other = collision.gameObject;
    if (!other) return;
    simple_enemy::StickArrow(*gameObject(), other);
    if (other->tag == "Player") SendMessage(other, kGetDamage);
}

void EnemyStopped::GetDamage(float damage) {
    simple_enemy::TakeHit(*this, life, damage, audioManager, sr, [this] { Die(); });
}

void EnemyStopped::GetCritic(float damage) {
    GetDamage(damage);
}

void EnemyStopped::Die() {
    simple_enemy::Die(*this, explosion, audioManager);
}

void EnemyStopped::Targeted() {
    targetedCont = 3;
}

void EnemyStopped::ReturnColor() {
    if (sr) sr->color = color;
}
