/*
 * Turns a weapon and its aim line together and fires copies of a projectile template, limited by a
 * frame countdown. Callers turn it by angle, by increment or toward a target, and each of these
 * ends in Turn. Shoot reads the fire point's pose, so turning has to come first. Shoot starts the
 * countdown and Update runs it down, while a fire-rate boost shortens the value that later shots
 * load into it.
 */
#include "player/WeaponController.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {
const Msg kTargeted("Targeted");

// Turns a body and its object together, so that a shot fired in the same frame leaves at the new angle.
void Turn(Rigidbody2D* body, float degrees) {
    if (!body) return;
    body->SetRotation(degrees);
    body->gameObject()->SetRotation(degrees);
}
}  // namespace

void WeaponController::Start() {
    if (GameObject* line = aimLine.get()) {
        aimLineRb = line->GetComponent<Rigidbody2D>();
        aimLineSprite = line->GetComponent<SpriteRenderer>();
    }
}

// Puts the weapon back on its parent's origin each frame. The cooldown drops by 1 per frame and
// may end below zero when fractional (0.5 becomes -0.5), which Shoot accepts as ready.
void WeaponController::Update() {
    KeepWeapon();
    gameObject()->SetLocalPosition({0, 0, 0});
    if (cooldown > 0) cooldown = cooldown - 1;
}

// Falls back to the object's own angle when no body is set, so mirroring still works.
float WeaponController::BodyRotation() const {
    return rb ? rb->rotation() : gameObject()->rotation();
}

void WeaponController::Rotate(float rotation) {
    Turn(rb.get(), rotation);
    Turn(aimLineRb.get(), rotation);
}

void WeaponController::IncreaseRotate(float plus) {
    // Both angles are read before either is turned: the aim line is a child of the weapon, so turning the
    // weapon first would turn the line's transform with it.
    Rigidbody2D* body = rb.get();
    Rigidbody2D* line = aimLineRb.get();
    // A missing body gets a placeholder angle of 0, which Turn then ignores.
    float r = body ? body->rotation() + plus : 0;
    float l = line ? line->rotation() + plus : 0;
    // Each bound is checked once, so the angles stay within -360..360 without being normalised further.
    if (r > 360) r -= 360;
    // For example, -350 turned by -20 gives -370, which becomes -10.
    if (r < -360) r += 360;
    if (l > 360) l -= 360;
    if (l < -360) l += 360;
    Turn(body, r);
    Turn(line, l);
}

void WeaponController::AimMode(bool value) {
    // With cooldownMAX 20 the limit is 8 frames. At 8 or more the call changes nothing, so a
    // request to hide the line is skipped as well.
    if (cooldown < cooldownMAX * 40 / 100 && aimLineSprite) aimLineSprite->SetEnabled(value);
}

void WeaponController::Shoot() {
    if (cooldown > 0) return;
    if (GameObject* visual = spriteAnimator.get()) {
        if (auto* anim = visual->GetComponent<Animator>()) {
            if (!animationName.empty()) anim->Play(animationName, -1, 0);
            // During a boost the animation speeds up as the interval shrinks: an interval of 10
            // frames gives speed 2.
            SetClamped(*anim, &Animator::speed, fireRateBool ? 20 / cooldownMAX : 1);
        }
    }
    if (bulletPrefab && firePoint) {
        scene().Instantiate(*bulletPrefab, firePoint->position(), firePoint->rotation());
    }
    // The wait starts even when no template or fire point is set.
    cooldown = cooldownMAX;
}

// Callers must rule out a null target first. The angle lies within -180..180 with 0 along +x, so
// an offset of (3, 3) gives 45 degrees.
void WeaponController::TurnToward(GameObject* objetive) {
    const Vec2 from = rb ? rb->position() : gameObject()->position().xy();
    const Vec2 to = objetive->position().xy();
    TemporalX_ = to.x - from.x;
    TemporalY_ = to.y - from.y;
    Rotate(std::atan2(TemporalY_, TemporalX_) * kRad2Deg);
}

// Turns even while the cooldown blocks the shot, so the weapon keeps following its target.
void WeaponController::AutoShoot(GameObject* objetive) {
    if (!objetive) return;
    TurnToward(objetive);
    Shoot();
}

void WeaponController::AutoAim(GameObject* objetive) {
    if (!objetive) return;
    SendMessage(objetive, kTargeted);
    TurnToward(objetive);
}

void WeaponController::FireRateUp(float i) {
    // The factor is also the boost's length; a factor of 0 or less would break the cooldown for good.
    if (!(i > 0)) return;
    SetClamped(*this, &WeaponController::cooldownMAX, cooldownMAX / i);
    // The same factor goes to the routine, which needs it to undo the division: with i = 4, 20
    // frames become 5 for 4 seconds, then 20 again.
    StartRoutine("FireRateUpCoroutine", i);
}

Routine WeaponController::FireRateUpCoroutine(float i) {
    fireRateBool = true;
    co_await Wait(i);
    SetClamped(*this, &WeaponController::cooldownMAX, cooldownMAX * i);
    fireRateBool = false;
}

void WeaponController::SetCooldown(float i) {
    cooldown = i;
}

void WeaponController::KeepWeapon() {
    if (!needsFlip || !weaponContainer) return;
    const float r = BodyRotation();
    Vec3 s = weaponContainer->localScale();
    const bool left = std::fabs(r) > 90;
    // Flips only when the sign disagrees with the side, otherwise the picture would toggle every
    // frame. Exactly 90 degrees counts as right.
    if ((left && s.y > 0) || (!left && s.y < 0)) {
        s.y = -s.y;
        weaponContainer->SetLocalScale(s);
    }
}

void WeaponController::Describe(ClassInfo<WeaponController>& c) {
    c.Field("rb", &WeaponController::rb);
    c.Field("aimLine", &WeaponController::aimLine);
    c.Field("aimLineRb", &WeaponController::aimLineRb);
    c.Field("aimLineSprite", &WeaponController::aimLineSprite);
    c.Field("cam", &WeaponController::cam);
    c.Field("firePoint", &WeaponController::firePoint);
    c.Field("bulletPrefab", &WeaponController::bulletPrefab);
    c.Field("bulletForce", &WeaponController::bulletForce).Range(range::kForce);
    c.Field("cooldown", &WeaponController::cooldown).Range(range::kClock);
    c.Field("cooldownMAX", &WeaponController::cooldownMAX).Range(range::kDuration);
    c.Field("damageMin", &WeaponController::damageMin).Range(range::kHealth);
    c.Field("damageMax", &WeaponController::damageMax).Range(range::kHealth);
    c.Field("CriticProb", &WeaponController::CriticProb).Range(range::kPercent);
    c.Field("spriteAnimator", &WeaponController::spriteAnimator);
    c.Field("needsFlip", &WeaponController::needsFlip);
    c.Field("weaponContainer", &WeaponController::weaponContainer);
    c.Field("animationName", &WeaponController::animationName).Asset("state");
    c.Field("fireRateBool", &WeaponController::fireRateBool);

    c.Method("Rotate", &WeaponController::Rotate);
    c.Method("IncreaseRotate", &WeaponController::IncreaseRotate);
    c.Method("AimMode", &WeaponController::AimMode);
    c.Method("Shoot", &WeaponController::Shoot);
    c.Method("AutoShoot", &WeaponController::AutoShoot);
    c.Method("AutoAim", &WeaponController::AutoAim);
    c.Method("FireRateUp", &WeaponController::FireRateUp);
    c.Method("SetCooldown", &WeaponController::SetCooldown);
    c.Method("KeepWeapon", &WeaponController::KeepWeapon);
    // FireRateUp starts the routine by this name, so both strings must change together.
    c.Routine("FireRateUpCoroutine", &WeaponController::FireRateUpCoroutine);
}
