#include "bosses/Boss6.h"

#include <array>

#include "bosses/BossSteps.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

using Lights = std::array<Ref<GameObject>, 8>;

float PistolRotation(ShooterBullet& self) {
    return self.pistol ? self.pistol->rotation() : 0.0f;
}

Vec3 Muzzle(ShooterBullet& self) {
    return self.firePoint ? self.firePoint->position() : self.gameObject()->position();
}

// A rocket from the muzzle along `rotation`, belonging to the boss.
RocketController* Launch(ShooterBullet& self, float rotation) {
    GameObject* copy = bosssteps::Copy(self, self.rocket6, Muzzle(self), rotation);
    RocketController* rocket = bosssteps::RocketOf(copy);
    if (rocket) rocket->shooter = self.gameObject();
    return rocket;
}

// A fast straight rocket that leaves its smoke off (ring lights, spin, spiral).
RocketController* LaunchPlain(ShooterBullet& self, float rotation, float speed) {
    RocketController* rocket = Launch(self, rotation);
    if (!rocket) return nullptr;
    bosssteps::StopChildEffects(rocket->gameObject());
    rocket->rotateSpeed = 1;
    rocket->speed = speed;
    return rocket;
}

void Recoil(ShooterBullet& self) {
    bosssteps::PlayFromStart(self.pistol.get(), self.recoilName);
}

void TurnPivot(ShooterBullet& self, float degrees) {
    bosssteps::TurnTo(self.pistolContainer.get(), degrees);
}

float PivotRotation(ShooterBullet& self) {
    return self.pistolContainer ? self.pistolContainer->rotation() : 0.0f;
}

// One rocket of the red salvo: slow to fast, heavy, red, not stopped by walls.
void SalvoRocket(ShooterBullet& self) {
    if (RocketController* rocket = Launch(self, PistolRotation(self))) {
        rocket->speed = static_cast<float>(self.random().Range(10, 19));
        rocket->damage = 50;
        rocket->invulnerable = true;
        rocket->rocketCollisionBetween = false;
        bosssteps::Tint(rocket->gameObject(), kRed);
    }
    Recoil(self);
    bosssteps::SetAnimationSpeed(self.pistol.get(), 2.2f);
}

// The big red rocket that hunts the player through the ring attack.
GameObject* BigRocket(ShooterBullet& self) {
    Recoil(self);
    RocketController* rocket = Launch(self, PistolRotation(self));
    if (!rocket) return nullptr;
    rocket->invulnerable = true;
    rocket->rocketCollisionBetween = true;
    bosssteps::Tint(rocket->gameObject(), kRed);
    return rocket->gameObject();
}

// One light of the ring fires its fast rocket along its own rotation and goes dark.
void FireFromLight(ShooterBullet& self, GameObject* light) {
    if (!light) return;
    TurnPivot(self, light->rotation());
    Recoil(self);
    LaunchPlain(self, light->rotation(), 80);
    light->SetActive(false);
}

void TurnRing(ShooterBullet& self) {
    if (GameObject* container = self.scene().Find("BALContainer")) {
        container->SetLocalRotation(container->localRotation() +
                                    static_cast<float>(self.random().Range(10, 39)));
    }
}

// The end of the ring attack: the big rocket goes off unless something has already removed it.
void ExplodeBigRocket(GameObject* big) {
    if (RocketController* rocket = bosssteps::RocketOf(big)) {
        rocket->invulnerable = false;
        SendMessage(big, "Exploit");
    }
}

void SpiralRocket(ShooterBullet& self) {
    if (RocketController* rocket = LaunchPlain(self, PivotRotation(self), 40))
        rocket->rocketCollisionBetween = true;
    TurnPivot(self, PivotRotation(self) + 2);
}

Lights TakeLights(ShooterBullet& self) {
    Lights lights;
    for (size_t i = 0; i < lights.size(); ++i) {
        lights[i] = self.scene().Find(boss6::kLightNames[i]);
        if (lights[i]) lights[i]->SetActive(false);
    }
    return lights;
}

}  // namespace

bool Boss6::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isBoss6;
}

void Boss6::Begin(ShooterBullet& self) {
    self.StartRoutine("Boss6Coroutine");
}

void Boss6::Shape(const ShooterBullet&, FighterTraits& traits) const {
    traits.turnsGun = false;
}

void Boss6::HealthGone(ShooterBullet& self) {
    self.StopRoutine("Boss6Coroutine");
    self.StopRoutine("RandomRockets");
}

namespace {
// A salvo of 6, 7 or 8 red rockets at the player: the limit is drawn afresh before each rocket.
Routine Salvo(ShooterBullet& self) {
    self.aimAllways = true;
    for (int i = 0; i < 2 * self.random().Range(3, 4); ++i) {
        SalvoRocket(self);
        co_await Wait(1.1f);
    }
    self.aimAllways = false;
}

// Five passes round the ring: its lights come on one by one from a random one in a random direction,
// then fire a fast rocket each in the same order; the big rocket in the middle bursts at the end.
Routine RingOfLights(ShooterBullet& self, Lights lights) {
    self.aimAllways = false;
    Ref<GameObject> big = BigRocket(self);
    for (int pass = 0; pass < 5; ++pass) {
        const int d = self.random().Range(0, 1) == 0 ? 1 : -1;
        const int start = self.random().Range(0, 7);
        for (int i = 0, index = start; i < 8; ++i, index = boss6::NextRingIndex(index, d)) {
            if (lights[index]) lights[index]->SetActive(true);
            co_await Wait(0.06f);
        }
        for (int i = 0, index = start; i < 8; ++i, index = boss6::NextRingIndex(index, d)) {
            FireFromLight(self, lights[index].get());
            co_await Wait(0.1f);
        }
        TurnRing(self);
    }
    ExplodeBigRocket(big.get());
}

// The spin: the gun turns 17 degrees a physics step while "RandomRockets" sprays along it.
Routine Spin(ShooterBullet& self) {
    self.StartRoutine("RandomRockets");
    for (int i = 0; i < boss6::kSpinSteps; ++i) {
        TurnPivot(self, PivotRotation(self) + 17);
        co_await NextFixedStep();
    }
    self.StopRoutine("RandomRockets");
}

// A glide to one of the three spots.
Routine MoveToSpot(ShooterBullet& self) {
    const Vec3 spot = boss6::kSpots[self.random().Range(0, 2)];
    for (int i = 0; i < boss6::kMoveSteps; ++i) {
        bosssteps::StepToward(self, spot, 0.05f);
        co_await NextFixedStep();
    }
}

// The full-circle spiral, announced by a red flash and a shake.
Routine Spiral(ShooterBullet& self) {
    co_await Wait(0.5f);
    if (self.sr) self.sr->color = kRed;
    SendMessage(self.scene().Find("Main Camera"), "ShakeMessage", Vec2{30, 10});
    co_await Wait(0.5f);
    for (int i = 0; i < boss6::kSpiralRockets; ++i) {
        SpiralRocket(self);
        co_await NextFixedStep();
    }
    if (self.sr) self.sr->color = kWhite;
}

Routine Attack(ShooterBullet& self, int attack, const Lights& lights) {
    if (attack == 0) return Salvo(self);
    if (attack == 1) return RingOfLights(self, lights);
    return Spin(self);
}
}  // namespace

Routine Boss6Coroutine(ShooterBullet& self) {
    int phase = 2;
    const Lights lights = TakeLights(self);
    co_await Wait(6);
    for (;;) {
        Recoil(self);
        co_await RunToEnd(Attack(self, self.random().Range(0, 3), lights));
        const int before = phase++;
        if (before == 1 || before == 3) co_await RunToEnd(MoveToSpot(self));
        if (phase == 4) {
            co_await RunToEnd(Spiral(self));
            phase = 0;
        }
        co_await Wait(1.5f);
    }
}

Routine RandomRockets(ShooterBullet& self) {
    for (;;) {
        RocketController* rocket = LaunchPlain(self, PistolRotation(self), 50);
        if (rocket) rocket->rocketCollisionBetween = true;
        // One rocket in three is heard; the count runs on across spins. It is decided as the rocket is
        // made, so its launch sound is not missed by a rocket that has already started.
        if (++self.spearSoundCont >= 3) {
            self.spearSoundCont = 0;
            if (rocket) rocket->MakeEmane = true;
        }
        co_await NextFixedStep();
        co_await NextFixedStep();
    }
}

namespace boss6 {
int NextRingIndex(int index, int d) {
    const int next = index + d;
    if (next > 7) return 0;
    if (next < 0) return 7;
    return next;
}
}  // namespace boss6
