/*
 * Counts frames between leaps and turns the body to the player in between. Aim stores the angle in
 * direction, and Leap reads it for both the push and the effect's rotation, so Aim has to come
 * first. Contact with the player sends damage and then calls Die.
 */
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
    DescribeMarker(c);
    c.Field("rb", &ChaserJump::rb);
    c.Field("impulseEffectContainer", &ChaserJump::impulseEffectContainer);
    c.Field("direction", &ChaserJump::direction).Range(range::kAngle);
    c.Field("impulsePoint", &ChaserJump::impulsePoint);
    c.Field("auxX", &ChaserJump::auxX).Range(range::kAngle);
    c.Field("auxY", &ChaserJump::auxY).Range(range::kAngle);
    c.Field("auxZ", &ChaserJump::auxZ).Range(range::kAngle);
    c.Method("Exploit", &ChaserJump::Exploit);
}

void ChaserJump::Start() {
    FindParts();
    speed = 0.08f;
    rb = GetComponent<Rigidbody2D>();
    if (sr) color = sr->color;
    Aim();
}

void ChaserJump::Update() {
    TickMarker();
    // Counts frames, not seconds, so the pace follows the frame rate: at 60 frames a second a leap
    // comes about every 1.3 s.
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
    // The body's front is its y axis, hence the 90 degrees: a player straight above gives
    // direction 90 and rotation 0.
    rb->SetRotation(direction - 90);
}

void ChaserJump::Leap() {
    // Aims again at the player's present place. With no player the last direction stays, and the
    // leap follows it.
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

void ChaserJump::Exploit() {
    Die();
}
