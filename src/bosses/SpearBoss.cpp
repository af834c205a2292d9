/*
 * Runs the spear boss's fight as one endless routine, started by Arm and stopped by HealthGone.
 * Each round hides the boss, moves it while it can't be seen, shows it again and throws one
 * randomly chosen pattern from its weapon. Two counters on the ShooterBullet carry over between
 * rounds: boss4Cont decides when the side volley comes, and spearSoundCont decides which thrown
 * spears are heard. The throws take their direction from the weapon's current rotation.
 */
#include "bosses/SpearBoss.h"

#include <cmath>
#include <string>

#include "bosses/BossSteps.h"
#include "enemies/EnemyBullet.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// One spear in three keeps its sounds; the count runs on across attacks.
void ThinSound(ShooterBullet& self, GameObject* spear) {
    // From 0, the first and second spears are silenced and the third resets the count and keeps
    // its sound. A failed copy still counts.
    if (++self.spearSoundCont >= 3) {
        self.spearSoundCont = 0;
        return;
    }
    if (auto* bullet = spear ? spear->GetComponent<EnemyBullet>() : nullptr) bullet->MakeEmane = false;
}

float WeaponRotation(ShooterBullet& self) {
    return self.weapon ? self.weapon->rotation() : 0.0f;
}

// A spear from the weapon along `baseRotation` turned by `extra` degrees.
void Throw(ShooterBullet& self, float baseRotation, float extra) {
    GameObject* weapon = self.weapon.get();
    if (!weapon) return;
    if (auto* sprite = weapon->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    GameObject* spear = bosssteps::Copy(self, self.spearPrefab, weapon->position(), baseRotation + extra);
    if (spear) spear->SetLocalScale(spearboss::kSpearScale);
    // Played at ten times the speed to keep up with rapid throws; the routine sets the speed back
    // to 1 before the next attack.
    bosssteps::PlayFromStart(weapon, "SpearAnim");
    bosssteps::SetAnimationSpeed(weapon, 10);
    ThinSound(self, spear);
}

// The rotation is read once and there is no wait, so the spears leave together around one centre.
// `count` must match the array, because the pointer carries no length: 3 for kNarrowFan, 10 for
// kWideFan.
void Fan(ShooterBullet& self, const float* angles, int count) {
    const float base = WeaponRotation(self);
    for (int i = 0; i < count; ++i) Throw(self, base, angles[i]);
}

void Puff(ShooterBullet& self) {
    bosssteps::Copy(self, self.spearEffect, self.gameObject()->position(), 0);
}

// The puff is placed before the boss moves, so it marks the spot being left. The counter raised
// here is tested by the routine right after the call.
void Vanish(ShooterBullet& self) {
    LogLine("walldetected");
    Puff(self);
    self.BecomeInvisible(true);
    SendMessage(self.scene().Find("AudioManager"), "dashh");
    self.boss4Cont += 1;
}

// One spear of the side volley, flying in from the left or right edge; two of them at the player's row.
void VolleySpear(ShooterBullet& self, int i) {
    const bool left = self.random().Range(0, 1) == 0;
    const float x = left ? spearboss::kLeftEdgeX : spearboss::kRightEdgeX;
    const float rotation = left ? 0.0f : 180.0f;
    GameObject* player = self.scene().Find("Player");
    // The fourth and twelfth spears (i counts from 0) take the player's row at the moment they
    // appear; without a player they fall back to a random row.
    const bool aimed = (i == 3 || i == 11) && player;
    const float y =
        aimed ? player->position().y
              : static_cast<float>(self.random().Range(spearboss::kVolleyRowLow, spearboss::kVolleyRowHigh));
    GameObject* spear = bosssteps::Copy(self, self.spearPrefab, {x, y, 0}, rotation);
    if (!spear) return;
    spear->layer = spearboss::kVolleyLayer;
    spear->SetLocalScale(spearboss::kSpearScale);
}

Vec2 Corner(const Ref<GameObject>& zone, const char* child) {
    GameObject* c = zone ? zone->FindChild(child) : nullptr;
    return c ? c->position().xy() : Vec2{};
}

void Teleport(ShooterBullet& self) {
    GameObject* player = self.scene().Find("Player");
    const Vec2 target =
        spearboss::TeleportPoint(self.random(), Corner(self.BZ, "P1"), Corner(self.BZ, "P2"),
                                 Corner(self.BZ, "P4"), player ? player->position().xy() : Vec2{});
    // Body and transform are set together, so physics doesn't hold the boss at its old place.
    if (self.rb) self.rb->SetPosition(target);
    self.gameObject()->SetPosition({target.x, target.y, 0});
    Puff(self);
    SendMessage(self.scene().Find("AudioManager"), "dashh");
}

}  // namespace

bool SpearBoss::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isSpear && s->isBoss;
}

void SpearBoss::Arm(ShooterBullet& self) {
    self.StartRoutine("SpearBOSSCoroutine");
}

// The routine places the boss itself by teleporting, so the ordinary chase is switched off.
void SpearBoss::Shape(const ShooterBullet&, FighterTraits& traits) const {
    traits.chases = false;
}

// The loop has no exit of its own; left running, it would go on teleporting and throwing during
// the death.
void SpearBoss::HealthGone(ShooterBullet& self) {
    self.StopRoutine("SpearBOSSCoroutine");
}

Routine SpearBOSSCoroutine(ShooterBullet& self) {
    SendMessage(self.scene().Find("BossHealthContainer"), "ActiveBar", spearboss::kBarMaximum);
    co_await Wait(0.3f);
    for (;;) {
        Vanish(self);
        // With the count starting at 0, vanishes 4, 8, 12 and so on bring the volley. It keeps the
        // boss hidden for 14 * 0.5 + 1 = 8 s more.
        const bool volley = self.boss4Cont >= 4;
        if (volley) self.boss4Cont = 0;
        co_await Wait(1);
        if (volley) {
            for (int i = 0; i < spearboss::kVolleySpears; ++i) {
                VolleySpear(self, i);
                co_await Wait(0.5f);
            }
            co_await Wait(1);
        }
        Teleport(self);
        co_await Wait(0.4f);
        self.BecomeInvisible(false);
        co_await Wait(0.4f);
        if (self.weapon) {
            bosssteps::PlayFromStart(self.weapon.get(), "SpearAnim");
            bosssteps::SetAnimationSpeed(self.weapon.get(), 1);
        }
        co_await Wait(0.5f);
        const int attack = self.random().Range(0, 2);
        if (attack == 0) {
            // Barrage: 30 straight throws.
            for (int i = 0; i < 30; ++i) {
                // The rotation is read again for each throw, so the barrage follows the weapon as
                // it turns, for 30 * 0.15 = 4.5 s.
                Throw(self, WeaponRotation(self), 0);
                co_await Wait(0.15f);
            }
        } else if (attack == 1) {
            // Sweep: 40 throws across 117 degrees from the rotation held at its start.
            const int d = self.random().Range(0, 1);
            LogLine(std::to_string(d));
            // Held for the whole sweep, so the arc doesn't follow the weapon. With d = 0 the
            // angles run from 40 down to 40 - 39 * 3 = -77; with d = 1 they run from -40 up to 77.
            const float held = WeaponRotation(self);
            float angle = d == 0 ? 40.0f : -40.0f;
            for (int i = 0; i < 40; ++i) {
                Throw(self, held, angle);
                angle += d == 0 ? -3.0f : 3.0f;
                co_await Wait(0.055f);
            }
        } else {
            // Fans: narrow and wide in turn, three times each.
            co_await Wait(1.3f);
            for (int round = 0; round < 3; ++round) {
                Fan(self, spearboss::kNarrowFan, 3);
                co_await Wait(0.8f);
                // The last round has no wide fan, so the pattern throws 3 * 3 + 2 * 10 = 29
                // spears.
                if (round < 2) {
                    Fan(self, spearboss::kWideFan, 10);
                }
                co_await Wait(1.3f);
            }
        }
        co_await Wait(0.2f);
        bosssteps::PlayFromStart(self.weapon.get(), "Waiting");
    }
}

namespace spearboss {
Vec2 TeleportPoint(Random& random, Vec2 p1, Vec2 p2, Vec2 p4, Vec2 player) {
    Vec2 p{random.Range(p1.x, p4.x), random.Range(p1.y, p2.y)};
    // Both gaps must be under 10. With the player at (35, 128), the point (30, 130) is moved, for
    // example by -10 along x to (20, 130); with the player at (35, 145) it stays, as the y gap is
    // 15.
    if (std::fabs(p.x - player.x) < 10 && std::fabs(p.y - player.y) < 10) {
        // Two separate coin tosses pick the axis and the direction; the conditional below yields a
        // reference, so `by` is added to the chosen coordinate itself.
        const bool shiftX = random.Range(0, 1) == 0;
        const float by = random.Range(0, 1) == 0 ? 10.0f : -10.0f;
        (shiftX ? p.x : p.y) += by;
    }
    return p;
}
}  // namespace spearboss
