/*
 * Runs a spear fighter as one endless routine: vanish, jump, reappear, wind up, throw. Has picks
 * the non-boss spear carriers, Arm starts the routine, and Shape turns off the chase so that the
 * jumps alone place the fighter. TeleportPoint picks each landing spot, and MoveTo applies it.
 */
#include "enemies/SpearFighter.h"

#include <cmath>

#include "enemies/ShooterBullet.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kTooClose = 10;

void PlayWeapon(ShooterBullet& self, const char* state) {
    if (Animator* a = self.weapon ? self.weapon->GetComponent<Animator>() : nullptr) a->Play(state);
}

void MoveTo(ShooterBullet& self, Vec3 p) {
    self.gameObject()->SetPosition(p);
    // The physics body is moved along with the object so the two agree on the new position.
    if (self.rb) self.rb->SetPosition({p.x, p.y});
}

void Throw(ShooterBullet& self) {
    if (!self.weapon) return;
    // The held spear is hidden and its box switched off before the copy appears in the same place
    // and at the same angle, so it seems to leave the hand.
    if (auto* sprite = self.weapon->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* box = self.weapon->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    self.Spawn(self.spearPrefab, self.weapon->position(), self.weapon->rotation());
}
}  // namespace

bool SpearFighter::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isSpear && !s->isBoss;
}

void SpearFighter::Arm(ShooterBullet& self) {
    self.StartRoutine("SpearCoroutine");
}

void SpearFighter::Shape(const ShooterBullet&, FighterTraits& traits) const {
    traits.chases = false;
}

bool SpearFighter::TeleportPoint(ShooterBullet& self, Vec3& out) {
    GameObject* zone = self.BZ ? self.BZ.get() : self.scene().Find("BattleZone");
    GameObject* p1 = zone ? zone->FindChild("P1") : nullptr;
    GameObject* p2 = zone ? zone->FindChild("P2") : nullptr;
    GameObject* p4 = zone ? zone->FindChild("P4") : nullptr;
    if (!p1 || !p2 || !p4) return false;
    Random& r = self.random();
    // P1 and P4 bound the x range, P1 and P2 the y range.
    float x = r.Range(p1->position().x, p4->position().x);
    float y = r.Range(p1->position().y, p2->position().y);
    if (GameObject* player = self.PlayerObject()) {
        const Vec3 p = player->position();
        // Both distances must be under 10: a point 3 across and 12 up from the player stays as
        // drawn, while 3 across and 4 up is shifted.
        if (std::fabs(x - p.x) < kTooClose && std::fabs(y - p.y) < kTooClose) {
            const bool alongX = r.Range(0, 1) == 0;
            const float shift = r.Range(0, 1) == 0 ? kTooClose : -kTooClose;
            (alongX ? x : y) += shift;
        }
    }
    out = {x, y, 0};
    return true;
}

// The waits of one cycle add up to 9.5: 2 hidden, 0.5 after the jump, 2 visible, 2 of wind-up and
// 3 after the throw.
Routine SpearFighter::SpearCoroutine(ShooterBullet& self) {
    for (;;) {
        LogLine("walldetected");
        self.Spawn(self.spearEffect, self.gameObject()->position());
        self.BecomeInvisible(true);
        co_await Wait(2);
        Vec3 to;
        // Without a complete battle zone the jump and the second puff are skipped, and the fighter
        // reappears where it vanished.
        if (TeleportPoint(self, to)) {
            MoveTo(self, to);
            self.Spawn(self.spearEffect, to);
        }
        co_await Wait(0.5f);
        self.BecomeInvisible(false);
        co_await Wait(2);
        PlayWeapon(self, "SpearAnim");
        co_await Wait(2);
        Throw(self);
        co_await Wait(3);
        PlayWeapon(self, "Waiting");
    }
}
