/*
 * Runs the fight loop of an armed enemy whose isAxe flag is set, using the speed of the weapon's
 * Animator as the axe's spin. Arm starts the routine, and Shape clears the traits for turning the
 * gun and chasing. A round goes from approach through wind-up, dashes and wind-down to a close-in,
 * with Rest putting the shared weapon state back before the next one. The helpers accept a missing
 * weapon, body or player and then do nothing or report zero.
 */
#include "enemies/AxeFighter.h"

#include <cmath>

#include "enemies/ShooterBullet.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/TrailRenderer.h"

namespace {
constexpr float kReach = 40;  // the wind-up starts once the player is this near on both axes
constexpr int kApproachChecks = 200;
constexpr int kWindUpSteps = 160;
constexpr float kDashForce = 12000;
constexpr int kDashes = 3;
constexpr int kWindDownSteps = 200;
constexpr float kCloseIn = 7;
constexpr int kCloseInSteps = 300;

Animator* WeaponAnimator(ShooterBullet& self) {
    return self.weapon ? self.weapon->GetComponent<Animator>() : nullptr;
}

void SetSpin(ShooterBullet& self, float speed) {
    if (Animator* a = WeaponAnimator(self)) a->speed = speed;
}

float Spin(ShooterBullet& self) {
    Animator* a = WeaponAnimator(self);
    return a ? a->speed : 0;
}

void ShowTrail(ShooterBullet& self, bool on) {
    if (!self.weapon) return;
    if (auto* trail = self.weapon->GetComponentInChildren<TrailRenderer>(true)) trail->SetEnabled(on);
}

// Whether the player is within `reach` of the fighter on both axes.
bool Near(ShooterBullet& self, float reach) {
    GameObject* p = self.PlayerObject();
    if (!p) return false;
    const Vec3 a = self.gameObject()->position();
    const Vec3 b = p->position();
    return std::fabs(a.x - b.x) < reach && std::fabs(a.y - b.y) < reach;
}

void Dash(ShooterBullet& self) {
    if (!self.rb) return;
    const Vec2 d = self.DirectionToPlayer();
    // Cancels the speed left from the previous dash, so the same force gives the same push each
    // time.
    self.rb->SetVelocity({0, 0});
    self.rb->AddForce(d * kDashForce);
}

// The weapon at rest: spin stopped, trail hidden, the turn-when-stuck rule back on.
void Rest(ShooterBullet& self) {
    SetSpin(self, 0);
    ShowTrail(self, false);
    self.needFlipInWall = true;
}
}  // namespace

bool AxeFighter::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isAxe;
}

void AxeFighter::Arm(ShooterBullet& self) {
    self.StartRoutine("AxeDash");
}

void AxeFighter::Shape(const ShooterBullet&, FighterTraits& traits) const {
    traits.turnsGun = false;
    traits.chases = false;
}

Routine AxeFighter::AxeDash(ShooterBullet& self) {
    static const Msg kPlayAnimation("PlayAnimation");
    co_await Wait(0.1f);
    for (;;) {
        // Gives up after 200 checks, close to 20 s, and attacks even if the player is still far
        // off or missing.
        for (int k = 0;;) {
            self.WalkMelee();
            if (Near(self, kReach) || ++k >= kApproachChecks) break;
            co_await Wait(0.1f);
        }
        float spin = 0;
        float increment = 0.002f;
        SetSpin(self, 0);
        ShowTrail(self, true);
        // The turn-when-stuck rule stays off through the dashes until Rest restores it.
        self.needFlipInWall = false;
        for (int i = 0; i < kWindUpSteps; ++i) {
            spin += increment;
            // The shrinking increments add up to about 0.0087, so spin levels off there. Added to
            // the animator speed on 160 steps, it brings the axe to roughly 1.36.
            increment /= 1.3f;
            SetSpin(self, Spin(self) + spin);
            co_await NextFixedStep();
        }
        for (int i = 0; i < kDashes; ++i) {
            Dash(self);
            co_await Wait(1.5f);
        }
        for (int i = 0; i < kWindDownSteps; ++i) {
            // At 0.01 a step, a speed of 1.36 runs down in about 136 of the 200 steps; Rest clears
            // what remains.
            if (Spin(self) > 0.01f) {
                SetSpin(self, Spin(self) - 0.01f);
                if (Spin(self) <= 0) SetSpin(self, 0);
            }
            co_await NextFixedStep();
        }
        Rest(self);
        self.WalkMelee();
        co_await NextFixedStep();
        // Ends after at most 299 walking steps, so a player who keeps away cannot hold up the next
        // round.
        for (int k = 0; !Near(self, kCloseIn) && ++k < kCloseInSteps;) {
            self.WalkMelee();
            co_await NextFixedStep();
        }
        self.SendMessage(self.weapon, kPlayAnimation, std::string("AxeAnim"));
        Rest(self);
        co_await Wait(0.1f);
    }
}
