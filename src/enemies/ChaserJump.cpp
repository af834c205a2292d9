#include "enemies/ChaserJump.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr int kLeapEvery = 80;  // frames
constexpr float kLeapImpulse = 45;
}  // namespace

void ChaserJump::Describe(ClassInfo<ChaserJump>& c) {
    c.Field("player", &ChaserJump::player);
    c.Field("target", &ChaserJump::target);
    c.Field("rb", &ChaserJump::rb);
    c.Field("color", &ChaserJump::color);
    c.Field("explosion", &ChaserJump::explosion);
    c.Field("impulseEffectContainer", &ChaserJump::impulseEffectContainer);
    c.Field("audioManager", &ChaserJump::audioManager);
    c.Field("targetedCont", &ChaserJump::targetedCont).Range(range::kFrames);
    c.Field("direction", &ChaserJump::direction).Range(range::kAngle);
    c.Field("impulsePoint", &ChaserJump::impulsePoint);
    c.Field("auxX", &ChaserJump::auxX).Range(range::kAngle);
    c.Field("auxY", &ChaserJump::auxY).Range(range::kAngle);
    c.Field("auxZ", &ChaserJump::auxZ).Range(range::kAngle);
    c.Method("GetDamage", &ChaserJump::GetDamage);
    c.Method("GetCritic", &ChaserJump::GetCritic);
    c.Method("Die", &ChaserJump::Die);
    c.Method("Targeted", &ChaserJump::Targeted);
    c.Method("Exploit", &ChaserJump::Exploit);
    c.Method("ReturnColor", &ChaserJump::ReturnColor);
}

void ChaserJump::Start() {
    audioManager = scene().Find("AudioManager");
    player = scene().Find("Player");
    sr = GetComponent<SpriteRenderer>();
    life = 20;
    speed = 0.08f;
    rb = GetComponent<Rigidbody2D>();
    if (sr) color = sr->color;
    Aim();
}

void ChaserJump::Update() {
    simple_enemy::TickMarker(targetedCont, target);
    if (++cont == kLeapEvery) {
        cont = 0;
        Leap();
    }
    Aim();
}

void ChaserJump::Aim() {
    if (!rb || !player) return;
    const Vec2 offset = player->position().xy() - rb->position();
    temporalX = offset.x;
    temporalY = offset.y;
    direction = AngleDeg(temporalY, temporalX);
    rb->SetRotation(direction - 90);
}

void ChaserJump::Leap() {
    Aim();
    if (rb) rb->AddForce(Rotate({1, 0}, direction) * kLeapImpulse, ForceMode2D::Impulse);
    if (impulseEffectContainer && impulsePoint) {
        scene().Instantiate(*impulseEffectContainer, impulsePoint->position(), direction - 90);
    }
}

void ChaserJump::OnCollisionEnter2D(const Collision2D& collision) {
    static const Msg kGetDamage("GetDamage");
    GameObject* other = collision.gameObject;
    if (!other) return;
    simple_enemy::StickArrow(*gameObject(), other);
    if (other->tag == "Player") {
        SendMessage(other, kGetDamage);
        Die();
    }
}

void ChaserJump::GetDamage(float damage) {
    simple_enemy::TakeHit(*this, life, damage, audioManager, sr, [this] { Die(); });
}

void ChaserJump::GetCritic(float damage) {
    GetDamage(damage);
}

void ChaserJump::Die() {
    simple_enemy::Die(*this, explosion, audioManager);
}

void ChaserJump::Targeted() {
    targetedCont = 3;
}

void ChaserJump::Exploit() {
    Die();
}

void ChaserJump::ReturnColor() {
    if (sr) sr->color = color;
}
