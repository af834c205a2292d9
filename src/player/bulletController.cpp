/*
 * Carries one projectile from launch to removal. Start rolls the damage, pushes the body along its
 * angle and schedules the removal; from then on the collision and trigger callbacks choose the
 * outcome from the tag of what was touched and from two flags, whether something was already
 * struck and whether the shot was parried. An accepted impact hides the sprite, messages the
 * struck object, retires body and collider, and may spawn fragments with a burst count one lower.
 * Sound, camera shake and damage all leave as messages.
 */
#include "player/bulletController.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "player/PlayerController.h"
#include "player/WeaponController.h"

namespace {
const Msg kShootEmane("ShootEmane");
const Msg kShootCollision("ShootCollision");
const Msg kParry("parryy");
const Msg kGetDamage("GetDamage");
const Msg kGetCritic("GetCritic");
const Msg kShakeMessage("ShakeMessage");
const Msg kSendCollision("SendCollision");

constexpr float kLifetime = 9;        // seconds from start to removal
constexpr float kEffectLifetime = 5;  // seconds an enemy-hit effect stays
constexpr int kFragments = 18;        // a burst: 0, 20, ..., 340 degrees
// Must give a full circle together with kFragments, 18 x 20 = 360; changing only one leaves a gap
// or overlapping fragments.
constexpr float kFragmentStep = 20;
// Shared by the parry itself and by the burst, so fragments of a parried rocket show the same
// colour as their parent.
const Color kParriedColor{1, 0, 0, 1};

// Unit vector for an angle in degrees counted from the x axis: 0 gives (1, 0) and 90 gives (0, 1).
Vec2 Facing(float degrees) {
    return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}
}  // namespace

void bulletController::Start() {
    PlaySound(kShootEmane);
    // Before its first physics step the body sits where the copy was placed: the transform holds its angle.
    GameObject* self = gameObject();
    startAngle = self->rotation();
    player = scene().Find("Player");
    camera = scene().Find("Main Camera");
    Invoke("AutoDestroy", kLifetime);
    Invoke("DestroyCollider", kLifetime);

    float heading = startAngle;
    auto* body = GetComponent<Rigidbody2D>();
    if (isP90) {
        // Whole degrees from -5 to 4. The spread goes to both the transform and the body, and into
        // the push below, so picture and flight agree; startAngle keeps the value without it.
        heading += static_cast<float>(random().Range(-5, 4));
        self->SetRotation(heading);
        if (body) body->SetRotation(heading);
    }
    if (body) body->AddForce(Facing(heading) * speed * 2, ForceMode2D::Impulse);

    const PlayerController* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    const WeaponController* wc = pc && pc->weapon ? pc->weapon->GetComponent<WeaponController>() : nullptr;
    if (wc) {
        // The upper bound is excluded; an empty range gives the lower bound.
        const int lo = wc->damageMin, hi = wc->damageMax - 1;
        // With damageMin 10 and damageMax 15 the roll is 10 to 14. With both at 10, hi is 9 and
        // the damage is simply 10.
        damage = hi < lo ? lo : random().Range(lo, hi);
        criticProb = static_cast<float>(wc->CriticProb);
    }
    if (isRocket) {
        if (auto* anim = GetComponent<Animator>()) anim->Play("PlayerRPGAnim");
    }
}

void bulletController::Update() {
    // For three frames after impact the spent projectile (and a sniper's kept trail) holds its start angle.
    if (!GetComponent<Rigidbody2D>() && StartAngleFlag_ <= 2) {
        gameObject()->SetRotation(startAngle);
        ++StartAngleFlag_;
    }
}

// A parried shot never counts as hitting an enemy. "Enemy" is accepted even after an earlier hit,
// so two enemies touched in the same physics step both take damage, while "Diana" is accepted only
// as the first thing struck.
bool bulletController::IsEnemyHit(const GameObject* other) const {
    if (parried || !other) return false;
    return other->tag == "Enemy" || (other->tag == "Diana" && !hitted_);
}

void bulletController::DamageRoll(GameObject* other) {
    // The roll is 1 to 99 and a critical needs criticProb to be at least the roll. At 20, rolls 1
    // to 20 are critical and 21 to 99 are normal; at 0 no roll is critical, and from 99 upwards
    // each one is.
    const int roll = random().Range(1, 99);
    if (criticProb < static_cast<float>(roll)) {
        SendMessage(other, kGetDamage, damage);
    } else {
        SendMessage(other, kGetCritic, damage * 2);
    }
}

void bulletController::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    // Tested before hitted_ is set, because the "Diana" case depends on its old value. A second
    // enemy in the same step repeats this branch with its own damage roll, shake, effect and
    // sound, but divided_ keeps the burst to one.
    if (IsEnemyHit(other)) {
        hitted_ = true;
        Hide();
        DamageRoll(other);
        DestroyCollider();
        Shake();
        DivideRocket();
        if (GameObject* effect = ImpactEffect()) SpawnEffect(effect, kEffectLifetime);
        PlaySound(kShootCollision);
        return;
    }
    // A wall touched in the same step as an enemy is ignored once the enemy was handled first.
    // Unlike the other impacts, this one does not shake the camera.
    if (other->tag == "Wall" && !hitted_) {
        hitted_ = true;
        DestroyCollider();
        Hide();
        DivideRocket();
        if (GameObject* effect = ImpactEffect()) SpawnEffect(effect, 0);
        // Only a breakable box answers this.
        SendMessage(other, kSendCollision);
        PlaySound(kShootCollision);
        return;
    }
    // Only a parried shot can hurt the player; before a parry, contact with the player falls
    // through without effect.
    if (other->tag == "Player" && !hitted_ && parried) {
        PlaySound(kShootCollision);
        hitted_ = true;
        Hide();
        SendMessage(other, kGetDamage);
        DestroyCollider();
        Shake();
        DivideRocket();
        if (GameObject* effect = ImpactEffect()) SpawnEffect(effect, kEffectLifetime);
    }
}

void bulletController::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!o) return;
    // Once parried is set, a further parry zone no longer matches here and falls through to the
    // final return, so a shot is turned back once at most.
    if (o->tag == "EnemyParry" && !parried) {
        // Sent back along its line at 0.55 times its launch speed (the launch impulse was x 2).
        parried = true;
        if (auto* body = GetComponent<Rigidbody2D>()) {
            // The old velocity must go first, because an impulse adds to it. At speed 10 the
            // launch impulse was 20 and the return impulse is 11 the other way; without the reset
            // the two would partly cancel.
            body->SetVelocity({0, 0});
            body->AddForce(Facing(body->rotation()) * speed * -1.1f, ForceMode2D::Impulse);
        }
        if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = kParriedColor;
        PlaySound(kParry);
        return;
    }
    if (IsEnemyHit(o)) {
        PlaySound(kShootCollision);
        hitted_ = true;
        Hide();
        DamageRoll(o);
    } else if (o->tag == "Player" && !hitted_ && parried) {
        PlaySound(kShootCollision);
        hitted_ = true;
        Hide();
        SendMessage(o, kGetDamage);
    } else {
        return;  // walls are handled by contacts only
    }
    // Reached by both accepted hits above, which differ only in how the damage is sent.
    DestroyCollider();
    Shake();
    DivideRocket();
    if (GameObject* effect = ImpactEffect()) SpawnEffect(effect, kEffectLifetime);
}

void bulletController::AutoDestroy() {
    scene().Destroy(gameObject());
}

void bulletController::DestroyCollider() {
    Scene& s = scene();
    if (!isSniper) {
        // Walks the component list while requesting removals, which works because Destroy takes
        // effect at frame end and leaves the list intact meanwhile.
        for (const auto& c : gameObject()->components()) {
            if (auto* trail = dynamic_cast<TrailRenderer*>(c.get())) s.Destroy(trail);
        }
    }
    // Body and collider are removed at frame end and switched off before the next physics step (FixedUpdate),
    // not at once: switching them off inside a contact would drop the other contacts of this same step, and a
    // shot that touches two enemies in one step strikes both. A later step of this frame cannot strike again.
    colliderOff_ = true;
    if (auto* body = GetComponent<Rigidbody2D>()) s.Destroy(body);
    if (auto* collider = GetComponent<Collider2D>()) s.Destroy(collider);
}

void bulletController::FixedUpdate() {
    // Several physics steps can run within one frame. This covers those between the impact and the
    // frame end; afterwards both lookups find nothing.
    if (!colliderOff_) return;
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
}

void bulletController::DivideRocket() {
    // A count of 2 gives 18 fragments holding 1, and a fragment holding 0 stops here. The fragment
    // template must have isRocket set as well for a second generation to burst.
    if (!isRocket || RocketDivitionLast <= 0 || divided_) return;
    divided_ = true;
    if (!rocketPrefab) return;
    const Vec3 here = gameObject()->position();
    for (int i = 0; i < kFragments; ++i) {
        // The angle given to the copy is its flight direction, since the fragment's own Start
        // reads it from the transform and launches along it.
        GameObject* copy = scene().Instantiate(*rocketPrefab, here, kFragmentStep * static_cast<float>(i));
        auto* fragment = copy->GetComponent<bulletController>();
        if (!fragment) continue;
        fragment->RocketDivitionLast = RocketDivitionLast - 1;
        // Without this, fragments of a shot sent back by an enemy would hurt enemies again instead
        // of the player.
        if (parried) {
            fragment->parried = true;
            if (auto* sprite = copy->GetComponent<SpriteRenderer>()) sprite->color = kParriedColor;
        }
    }
}

void bulletController::Hide() {
    // Only the drawing stops. The object stays until the timed removal, so its position remains
    // usable for the burst and the effect.
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

void bulletController::Shake() {
    SendMessage(camera.get(), kShakeMessage, Vec2{10, 2});
}

void bulletController::PlaySound(Msg sound) {
    SendMessage(scene().Find("AudioManager"), sound);
}

GameObject* bulletController::ImpactEffect() const {
    return isSniper ? SniperEffect.get() : regularEffect.get();
}

void bulletController::SpawnEffect(GameObject* effect, float lifetime) {
    GameObject* copy = scene().Instantiate(*effect, gameObject()->position(), 0);
    // A lifetime of 0, as walls pass, schedules no removal here; it does not mean immediate
    // removal.
    if (lifetime > 0) scene().Destroy(copy, lifetime);
}

void bulletController::Describe(ClassInfo<bulletController>& c) {
    c.Field("criticProb", &bulletController::criticProb).Range(range::kPercent);
    c.Field("damage", &bulletController::damage).Range(range::kHealth);
    c.Field("speed", &bulletController::speed).Range(range::kSpeed);
    c.Field("camera", &bulletController::camera);
    c.Field("isArrow", &bulletController::isArrow);
    c.Field("player", &bulletController::player);
    c.Field("isP90", &bulletController::isP90);
    c.Field("isRocket", &bulletController::isRocket);
    c.Field("rocketPrefab", &bulletController::rocketPrefab);
    c.Field("RocketDivitionLast", &bulletController::RocketDivitionLast).Range(range::kCount);
    c.Field("isSniper", &bulletController::isSniper);
    c.Field("SniperEffect", &bulletController::SniperEffect);
    c.Field("regularEffect", &bulletController::regularEffect);
    c.Field("startAngle", &bulletController::startAngle).Range(range::kAngle);
    c.Field("parried", &bulletController::parried);

    // Start passes two of these names to Invoke as strings, so a rename has to be made in both
    // places.
    c.Method("AutoDestroy", &bulletController::AutoDestroy);
    c.Method("DestroyCollider", &bulletController::DestroyCollider);
    c.Method("DivideRocket", &bulletController::DivideRocket);
}
