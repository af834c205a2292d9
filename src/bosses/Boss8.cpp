/*
 * Runs a boss as two routines side by side: one draws attacks and waits for each to end, the other
 * glides the boss to random spots. They share boss8Dash, which the spirals, the portal ring and
 * the eye attack clear at their start and set again at their end, so that no new glide begins
 * meanwhile; the turret attack leaves it alone. The eye attack comes after a fixed number of
 * draws. CancelarFinal stops both routines and then clears the field around the boss.
 */
#include "bosses/Boss8.h"

#include "bosses/BossSteps.h"
#include "enemies/EnemyBullet.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// The values are the numbers BOSS8Coroutine draws, so they must stay within its range. The
// function Attack below hides this type's name, which from there on has to be written as enum
// Attack.
enum Attack { kLeftSpiral = 1, kTurrets = 2, kRightSpiral = 3, kPortalRing = 4 };

// One bullet from each emitter along the emitter's rotation, a random green; spiral bullets at half speed.
void Volley(ShooterBullet& self, bool spiral) {
    for (const Ref<GameObject>* spike : {&self.spike1, &self.spike2, &self.spike3}) {
        GameObject* emitter = spike->get();
        if (!emitter) continue;
        GameObject* copy = bosssteps::Copy(self, self.vornPrefab, emitter->position(), emitter->rotation());
        if (!copy) continue;
        const float g = self.random().Range(0.2f, 0.7f);
        bosssteps::Tint(copy, Color{0.05f, g, 0.05f, 1});
        if (auto* bullet = copy->GetComponent<EnemyBullet>()) {
            bullet->damage = boss8::kBulletDamage;
            if (spiral) SetClamped(*bullet, &EnemyBullet::speed, bullet->speed * 0.5f);
        }
    }
}

void Turret(ShooterBullet& self, Vec3 at) {
    bosssteps::Copy(self, self.iluminatiShotgun, at, 0);
    bosssteps::Copy(self, self.spearEffect, at, 0);
}

// The x may be any fraction in its range, while y is a whole number.
Vec3 RandomSpot(ShooterBullet& self) {
    const float x = self.random().Range(boss8::kAreaMinX, boss8::kAreaMaxX);
    const int y = self.random().Range(boss8::kAreaMinY, boss8::kAreaMaxY);
    return {x, static_cast<float>(y), 0};
}

// Adds to the angle the body has now, or the object's when there is no body, so the small turns of
// successive steps add up.
void Turn(ShooterBullet& self, float degrees) {
    GameObject* o = self.gameObject();
    bosssteps::TurnTo(o, (self.rb ? self.rb->rotation() : o->rotation()) + degrees);
}

void SendEye(ShooterBullet& self, const char* message, const Value& value) {
    SendMessage(self.scene().Find("BossEye"), message, value);
}

// The heavy rocket from the muzzle along the gun, belonging to the boss.
void EyeRocket(ShooterBullet& self) {
    if (!self.firePoint) return;
    const float rotation = self.pistol ? self.pistol->rotation() : 0.0f;
    GameObject* copy = bosssteps::Copy(self, self.bulletPrefab, self.firePoint->position(), rotation);
    if (RocketController* rocket = bosssteps::RocketOf(copy)) {
        rocket->shooter = self.gameObject();
        rocket->damage = boss8::kRocketDamage;
    }
}

float PauseSeconds(ShooterBullet& self) {
    return static_cast<float>(self.random().Range(3, 4));
}

// The boss's own gun: the shot is turned back onto the gun's line and flies twice as fast.
void StraightFastShot(ShooterBullet& self, ShooterShot& shot) {
    if (self.ammoType != 0 || !shot.copy) return;
    // Taking off the spread undoes it: a shot at 96 degrees with a spread of 6 goes back to 90.
    shot.copy->SetRotation(shot.copy->rotation() - shot.spread);
    if (auto* bullet = shot.copy->GetComponent<EnemyBullet>())
        SetClamped(*bullet, &EnemyBullet::speed, bullet->speed * 2);
}

// A spiral: the boss turns `turn` degrees a step for a full circle of steps, firing from its emitters.
Routine Spiral(ShooterBullet& self, float turn) {
    self.boss8Dash = false;
    for (int step = 0; step < boss8::kTurnSteps; ++step) {
        if (boss8::SpiralFires(step)) Volley(self, true);
        Turn(self, turn);
        co_await Wait(boss8::kSpiralStep);
    }
    self.boss8Dash = true;
}

// The turret pair at its two places, and 5 s to let them work.
Routine Turrets(ShooterBullet& self) {
    for (const Vec3& spot : boss8::kTurretSpots) Turret(self, spot);
    co_await Wait(5);
}

// The charge to "PortalContainer", then a slow ring of volleys that now and then places a turret.
Routine PortalRing(ShooterBullet& self) {
    self.boss8Dash = false;
    const float turn = self.random().Range(0, 1) == 0 ? 1.0f : -1.0f;
    // The target is read once, before the charge. With no portal in the scene the charge is
    // skipped and the ring starts where the boss stands.
    if (GameObject* portal = self.scene().Find("PortalContainer")) {
        const Vec3 target = portal->position();
        for (int i = 0; i < boss8::kGlideSteps; ++i) {
            bosssteps::StepToward(self, target, boss8::kChargeShare);
            co_await NextFixedStep();
        }
    }
    for (int step = 0; step < boss8::kTurnSteps; ++step) {
        if (boss8::RingFires(step)) Volley(self, false);
        if (boss8::RingPlacesTurret(step)) Turret(self, RandomSpot(self));
        Turn(self, turn);
        co_await Wait(boss8::kRingStep);
    }
    self.boss8Dash = true;
}

// The eye attack: it half-closes, closes, opens and fires.
Routine EyeAttack(ShooterBullet& self) {
    self.boss8Dash = false;
    SendEye(self, "SetBlink", false);
    SendEye(self, "SetSprite", 1);
    co_await Wait(0.1f);
    SendEye(self, "SetSprite", 3);
    // With the 0.1 s before it, this gives the player 2.6 s of warning before the rocket leaves.
    co_await Wait(2.5f);
    SendEye(self, "SetSprite", 2);
    EyeRocket(self);
    co_await Wait(0.1f);
    self.boss8Dash = true;
}

// The attack drawn (1 to 5; a 5 is a rest without attack).
Routine Attack(ShooterBullet& self, int attack) {
    switch (attack) {
        case kLeftSpiral:
            return Spiral(self, -boss8::kSpiralTurn);
        case kRightSpiral:
            return Spiral(self, boss8::kSpiralTurn);
        case kTurrets:
            return Turrets(self);
        case kPortalRing:
            return PortalRing(self);
        default:
            // An empty routine, so a draw of 5 goes straight on to the pause.
            return Routine();
    }
}

}  // namespace

Routine BOSS8Coroutine(ShooterBullet& self) {
    SendMessage(self.scene().Find("BossHealthContainer"), "ActiveBar", WholePart(self.health));
    int eyeCount = 0;
    co_await Wait(4);
    self.StartRoutine("BOSS8DASH");
    for (;;) {
        co_await RunToEnd(Attack(self, self.random().Range(1, 5)));
        // A rest counts as a draw too, so the eye attack can follow fewer real attacks than
        // kAttacksPerEye.
        if (++eyeCount == boss8::kAttacksPerEye) {
            co_await RunToEnd(EyeAttack(self));
            eyeCount = 0;
        }
        co_await Wait(PauseSeconds(self));
    }
}

Routine BOSS8DASH(ShooterBullet& self) {
    for (;;) {
        co_await Wait(self.random().Range(4.0f, 7.0f));
        // The flag is read only here: a glide already under way runs on when an attack clears it,
        // and a refused one waits another 4 to 7 s.
        if (!self.boss8Dash) continue;
        const Vec3 target = RandomSpot(self);
        for (int i = 0; i < boss8::kGlideSteps; ++i) {
            bosssteps::StepToward(self, target, boss8::kDriftShare);
            co_await NextFixedStep();
        }
    }
}

void CancelarFinal(ShooterBullet& self) {
    // Both loops stop before the field is cleared, so neither starts anything new afterwards.
    self.StopRoutine("BOSS8Coroutine");
    self.StopRoutine("BOSS8DASH");
    for (GameObject* enemy : self.scene().FindAllWithTag("Enemy")) {
        // The boss is spared by its object name, so renaming that object means changing this text
        // too.
        if (enemy->name != "BOSS8") SendMessage(enemy, "Die", 5);
    }
}

bool Boss8::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isBoss8;
}

void Boss8::Begin(ShooterBullet& self) {
    self.StartRoutine("BOSS8Coroutine");
}

void Boss8::Shot(ShooterBullet& self, ShooterShot& shot) {
    StraightFastShot(self, shot);
}

namespace boss8 {
bool SpiralFires(int step) {
    // Two rhythms overlap into uneven gaps: steps 0, 4, 7, 8, 12, 14, 16, 20, 21 and 24 fire, 10
    // of every 28.
    return step % 4 == 0 || step % 7 == 0;
}
bool RingFires(int step) {
    return step % 3 == 0;
}
bool RingPlacesTurret(int step) {
    // Every multiple of 60 is also one of 3, so a turret always comes with a volley: at steps 0,
    // 60, 120 and so on.
    return RingFires(step) && step % 60 == 0;
}
}  // namespace boss8
