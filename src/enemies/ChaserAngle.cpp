/*
 * Builds a chaser on SimpleEnemy: Start gathers the body, the player and the sprite's colour,
 * Update only ticks the marker, and the steering happens in FixedUpdate. Contact with the player
 * sends the damage message first and then calls Die.
 */
#include "enemies/ChaserAngle.h"

#include "enemies/SimpleEnemyParts.h"
#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

void ChaserAngle::Describe(ClassInfo<ChaserAngle>& c) {
    DescribeMarker(c);
    c.Field("rb", &ChaserAngle::rb);
    c.Field("impulseEffectContainer", &ChaserAngle::impulseEffectContainer);
    c.Field("directionToPlayer", &ChaserAngle::directionToPlayer).Range(range::kAngle);
    c.Field("impulsePoint", &ChaserAngle::impulsePoint);
    c.Field("auxX", &ChaserAngle::auxX).Range(range::kAngle);
    c.Field("auxY", &ChaserAngle::auxY).Range(range::kAngle);
    c.Field("auxZ", &ChaserAngle::auxZ).Range(range::kAngle);
    c.Field("rotateSpeed", &ChaserAngle::rotateSpeed).Range(range::kTurnSpeed);
    c.Field("speed", &ChaserAngle::speed).Range(range::kSpeed);
}

void ChaserAngle::Start() {
    // Has to run before the lines below read player and sr, which this class does not set itself.
    FindParts();
    rb = GetComponent<Rigidbody2D>();
    playerTransform = player;
    if (sr) color = sr->color;
}

void ChaserAngle::Update() {
    TickMarker();
}

void ChaserAngle::FixedUpdate() {
    // Without a body or a player the steering is skipped for this step.
    if (!rb || !playerTransform) return;
    simple_enemy::SteerInto(*rb, playerTransform->position().xy(), rotateSpeed, speed);
}

void ChaserAngle::OnCollisionEnter2D(const Collision2D& collision) {
    static const Msg kGetDamage("GetDamage");
    GameObject* other = collision.gameObject;
    if (!other) return;
    // Runs ahead of the tag test, so contact with any object goes through it.
    simple_enemy::StickArrow(*gameObject(), other);
    if (other->tag == "Player") {
        SendMessage(other, kGetDamage);
        Die();
    }
}
