/*
 * Drives a boss with an intermittent shield and the bouncing form that comes after it, through
 * routines started by name. One routine switches the shield off and on for as long as the shield
 * object exists. The bouncing form keeps its step per physics tick in Boss3movement: its routine
 * draws, applies and slows that step, while the wall triggers flip its signs between moves, so
 * both must treat it as the one current course. A separate function freezes a companion fighter by
 * stopping its dash, its animators and its body.
 */
#include "bosses/Boss3.h"

#include <algorithm>
#include <cmath>

#include "enemies/ShooterBullet.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {
const Msg kActiveBar("ActiveBar");
const Msg kShake("ShakeMessage");
constexpr Vec2 kBounceShake{5, 10};  // frames, strength
constexpr int kNewCourse = 700;      // steps of one cruise-and-coast cycle
constexpr int kCoastAfter = 400;     // steps at full speed before the coast
constexpr float kCoastDivisor = 1.02f;
constexpr float kStopBelow = 0.1f;

Animator* AnimatorOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<Animator>() : nullptr;
}

void ResetRotation(GameObject* o) {
    if (!o) return;
    o->SetLocalEulerAngles({0, 0, 0});
    // The world rotation is set last, so a piece under a turned parent ends at 0 in the world, not
    // relative to that parent.
    o->SetRotation(0);
}

// A random course of length 1 in the sum of its components: x in -1..1, |y| = 1 - |x|.
Vec2 NewCourse(ShooterBullet& self) {
    // With x at -0.25, |y| is 0.75. The sum is fixed but the speed is not: a step covers 1 unit
    // along an axis and about 0.71 on a diagonal.
    const float x = self.random().Range(-1.0f, 1.0f);
    float y = 1 - std::fabs(x);
    if (self.random().Range(0, 1) == 1) y = -y;
    return {x, y};
}

// Shrinks one component and keeps its sign, snapping to 0 under the threshold because the division
// would otherwise creep on. Starting from 1, it reaches 0 at the 117th coasting step, well inside
// the 299 of a cycle.
float Coast(float v) {
    if (v == 0) return 0;
    v /= kCoastDivisor;
    return std::fabs(v) < kStopBelow ? 0 : v;
}

void KeepInsideArena(ShooterBullet& self) {
    GameObject* me = self.gameObject();
    Vec3 p = me->position();
    p.x = std::clamp(p.x, Boss3Arena::kMinX, Boss3Arena::kMaxX);
    p.y = std::clamp(p.y, Boss3Arena::kMinY, Boss3Arena::kMaxY);
    me->SetPosition(p);
}

void SetShield(GameObject& shield, bool on) {
    if (auto* circle = shield.GetComponent<CircleCollider2D>()) circle->SetEnabled(on);
    if (auto* sprite = shield.GetComponent<SpriteRenderer>()) sprite->SetEnabled(on);
}
}  // namespace

bool Boss3::Has(const Enemy& enemy) const {
    return enemy.isBoss3;
}

void Boss3::Ready(Enemy& enemy) {
    enemy.StartRoutine("SmallParry");
}

Routine Boss3::SmallParry(Enemy& boss) {
    static const Msg kShieldSound("parryShieldd");
    while (boss.parrySmall) {
        SetShield(*boss.parrySmall, false);
        co_await Wait(static_cast<float>(boss.random().Range(2, 4)));
        // The shield can vanish during the wait, so it is checked again before it is dereferenced.
        if (!boss.parrySmall) co_return;
        SetShield(*boss.parrySmall, true);
        if (auto* anim = boss.parrySmall->GetComponent<Animator>()) anim->Play("ParryEnemy", -1, 0);
        boss.SendMessage(boss.scene().Find("AudioManager"), kShieldSound);
        co_await Wait(12);
    }
}

bool Boss3Max::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isBoss3Max;
}

void Boss3Max::Begin(ShooterBullet& self) {
    self.StartRoutine("boss3MAXCorroutine");
}

void Boss3Max::Shape(const ShooterBullet& self, FighterTraits& traits) const {
    traits.countsAim = false;
    traits.flipsGun = !self.isAxe;
}

void Boss3Max::Trigger(ShooterBullet& self, Collider2D& other) {
    Boss3MaxTrigger(self, other);
}

// Each piece is checked before use, so a companion without a gun, an axe or a body still has the
// rest stopped. The two weapon objects are found by name in the scene, not through the fighter.
void StopBoss3(ShooterBullet& self) {
    self.StopRoutine("AxeDash");
    self.KeepPistol();
    auto* body = self.GetComponent<Rigidbody2D>();
    if (body) body->SetRotation(0);
    self.gameObject()->SetRotation(0);
    if (Animator* gun = AnimatorOf(self.pistol)) gun->speed = 0;
    ResetRotation(self.scene().Find("BossWeapon"));
    ResetRotation(self.scene().Find("BossWeaponContainer"));
    if (self.pistolContainerRb) self.pistolContainerRb->SetRotation(90);
    if (Animator* axe = AnimatorOf(self.weapon)) {
        // Played through its states and left stopped in "AxeAnim".
        axe->speed = 0;
        axe->Play("AxeAnim");
        axe->Play("AxeAnimSlow");
        axe->Play("AxeAnim");
        axe->speed = 0;
    }
    if (body) body->SetVelocity({0, 0});
    if (auto* box = self.pistol ? self.pistol->GetComponent<BoxCollider2D>() : nullptr)
        box->SetEnabled(false);
}

Routine boss3MAXCorroutine(ShooterBullet& self) {
    // Runs inside the start-up, before the shape level applies: the bar starts at the shaped health.
    self.SendMessage(self.scene().Find("BHC2"), kActiveBar, WholePart(self.health * self.spriteShape));
    KeepInsideArena(self);
    co_await Wait(2);
    // Starting at 699 makes the first pass a coasting one; its increment reaches 700, so the
    // second pass draws the first course.
    int steps = kNewCourse - 1;
    if (Animator* axe = AnimatorOf(self.weapon)) {
        axe->Play("AxeAnim");
        axe->speed = 1.5f;
    }
    self.rb = self.GetComponent<Rigidbody2D>();
    while (!(self.health < 0)) {
        // Counts 0 to 400 keep the course unchanged and 401 to 699 coast, which gives 700 moves
        // before the next draw.
        if (steps == kNewCourse) {
            self.Boss3movement = NewCourse(self);
            steps = 0;
        } else if (steps > kCoastAfter) {
            self.Boss3movement = {Coast(self.Boss3movement.x), Coast(self.Boss3movement.y)};
        }
        if (self.rb) self.rb->MovePosition(self.rb->position() + self.Boss3movement);
        ++steps;
        if (self.pistolContainer) self.pistolContainer->SetLocalPosition({0, 0, 0});
        co_await NextFixedStep();
    }
}

void Boss3MaxTrigger(ShooterBullet& self, Collider2D& other) {
    const std::string& tag = other.gameObject()->tag;
    // Only the sign changes, so a coasting step stays as slow as it was: (0.6, -0.4) becomes
    // (-0.6, -0.4) here.
    if (tag == "WallLR") {
        self.Boss3movement.x = -self.Boss3movement.x;
        self.SendMessage(self.camera, kShake, kBounceShake);
    }
    if (tag == "WallUD") {
        self.Boss3movement.y = -self.Boss3movement.y;
        self.SendMessage(self.camera, kShake, kBounceShake);
    }
}
