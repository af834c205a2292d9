#include "enemies/ChaserAngle.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

void ChaserAngle::Describe(ClassInfo<ChaserAngle>& c) {
    c.Field("player", &ChaserAngle::player);
    c.Field("target", &ChaserAngle::target);
    c.Field("rb", &ChaserAngle::rb);
    c.Field("color", &ChaserAngle::color);
    c.Field("explosion", &ChaserAngle::explosion);
    c.Field("impulseEffectContainer", &ChaserAngle::impulseEffectContainer);
    c.Field("audioManager", &ChaserAngle::audioManager);
    c.Field("targetedCont", &ChaserAngle::targetedCont).Range(range::kFrames);
    c.Field("directionToPlayer", &ChaserAngle::directionToPlayer).Range(range::kAngle);
    c.Field("impulsePoint", &ChaserAngle::impulsePoint);
    c.Field("auxX", &ChaserAngle::auxX).Range(range::kAngle);
    c.Field("auxY", &ChaserAngle::auxY).Range(range::kAngle);
    c.Field("auxZ", &ChaserAngle::auxZ).Range(range::kAngle);
    c.Field("rotateSpeed", &ChaserAngle::rotateSpeed).Range(range::kTurnSpeed);
    c.Field("speed", &ChaserAngle::speed).Range(range::kSpeed);
    c.Method("GetDamage", &ChaserAngle::GetDamage);
    c.Method("GetCritic", &ChaserAngle::GetCritic);
    c.Method("Die", &ChaserAngle::Die);
    c.Method("Targeted", &ChaserAngle::Targeted);
    c.Method("ReturnColor", &ChaserAngle::ReturnColor);
}

void ChaserAngle::Start() {
    audioManager = scene().Find("AudioManager");
    player = scene().Find("Player");
    sr = GetComponent<SpriteRenderer>();
    life = 20;
    rb = GetComponent<Rigidbody2D>();
    playerTransform = player;
    if (sr) color = sr->color;
}

void ChaserAngle::Update() {
    simple_enemy::TickMarker(targetedCont, target);
}

void ChaserAngle::FixedUpdate() {
    if (!rb || !playerTransform) return;
    simple_enemy::SteerInto(*rb, playerTransform->position().xy(), rotateSpeed, speed);
}

void ChaserAngle::OnCollisionEnter2D(const Collision2D& collision) {
    static const Msg kGetDamage("GetDamage");
    GameObject* other = collision.gameObject;
    if (!other) return;
    simple_enemy::StickArrow(*gameObject(), other);
    if (other->tag == "Player") {
        SendMessage(other, kGetDamage);
        Die();
    }
}

void ChaserAngle::GetDamage(float damage) {
    simple_enemy::TakeHit(*this, life, damage, audioManager, sr, [this] { Die(); });
}

void ChaserAngle::GetCritic(float damage) {
    GetDamage(damage);
}

void ChaserAngle::Die() {
    simple_enemy::Die(*this, explosion, audioManager);
}

void ChaserAngle::Targeted() {
    targetedCont = 3;
}

void ChaserAngle::ReturnColor() {
    if (sr) sr->color = color;
}
