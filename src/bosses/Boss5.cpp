/*
 * Runs a boss that launches orbs at random intervals, calls healers and speeds up once hurt. The
 * orb routine reads boss5AtackSpeed and BOSS5LAG afresh for each pause; activation and anger work
 * by changing those two fields, so neither has to restart the routine. Activation also starts a
 * second, independent loop that places the healers. A hit that leaves the boss under half health
 * triggers the anger once, which reaches the boss by message and the orbit and explosion spawner
 * by object name.
 */
#include "bosses/Boss5.h"

#include "bosses/BossSteps.h"
#include "bosses/bossvornsscript.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "level/SpawnerExplosion.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace {

// One orb at the boss, bouncing purple, at a random speed.
GameObject* LaunchOrb(ShooterBullet& self) {
    GameObject* copy = bosssteps::Copy(self, self.rocketVorn, self.gameObject()->position(), 0);
    if (!copy) return nullptr;
    // The search includes the copy itself, whose own animator is skipped; only those on its
    // children are put into the bounce state.
    for (Animator* anim : copy->GetComponentsInChildren<Animator>(true)) {
        if (anim->gameObject() != copy) anim->Play(boss5::kOrbAnimation, -1, 0);
    }
    if (RocketController* rocket = bosssteps::RocketOf(copy)) {
        rocket->speed = static_cast<float>(self.random().Range(10, 19));
        rocket->animationName = boss5::kOrbAnimation;
        rocket->damage = 40;
    }
    return copy;
}

// The two rows have fixed heights, and only x follows the boss, with a separate draw for each
// point. A boss at x 20 gets them anywhere from 35 to 74.
void CallHealers(ShooterBullet& self) {
    const Vec3 at = self.gameObject()->position();
    const float r1 = static_cast<float>(self.random().Range(0, 39));
    const float r2 = static_cast<float>(self.random().Range(0, 39));
    bosssteps::Copy(self, self.spawnHealer, {at.x + boss5::kHealerOffsetX + r1, boss5::kHealerRowTop, at.z},
                    0);
    bosssteps::Copy(self, self.spawnHealer,
                    {at.x + boss5::kHealerOffsetX + r2, boss5::kHealerRowBottom, at.z}, 0);
}

// Gives null when either the object or the component is missing, so callers can skip that effect.
template <class T>
T* ComponentOn(Scene& scene, const char* objectName) {
    GameObject* o = scene.Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

bool Boss5::Has(const Enemy& enemy) const {
    return enemy.isBoss5;
}

void Boss5::Begin(ShooterBullet& self) {
    self.StartRoutine("Boss5Coroutine");
}

void Boss5::Hit(Enemy& boss, float) {
    static const Msg kAngry("AngryBoss5");
    // Exactly half does not count: with a maximum of 1000, 500 changes nothing and 499 sets it
    // off.
    if (!(boss.health < boss.healthMax * 0.5f) || boss.enraged()) return;
    LogLine("Jefe 5 se enoja");
    // The mark is what keeps later hits out; without it each one would multiply the orbit and
    // spawner speeds again.
    boss.SetEnraged();
    Scene& scene = boss.scene();
    boss.SendMessage(scene.Find("BOSS5"), kAngry);
    if (auto* orbit = ComponentOn<bossvornsscript>(scene, "8VornsOrbit")) orbit->rotateSpeed *= 3;
    if (auto* spawner = ComponentOn<SpawnerExplosion>(scene, "ExplosionSpawner")) spawner->SpawnSpeed *= 0.5f;
}

bool Boss5Healer::Has(const Enemy& enemy) const {
    return enemy.isHealer;
}

void Boss5Healer::PlainDeath(Enemy& healer) {
    healer.Spawn(healer.enemyVorn, healer.gameObject()->position());
}

Routine Boss5Coroutine(ShooterBullet& self) {
    SendMessage(self.scene().Find("BossHealthContainer"), "ActiveBar", WholePart(self.health));
    for (;;) {
        // The pause is drawn before it starts: an activation during it does not shorten it.
        const float lag = static_cast<float>(self.BOSS5LAG);
        // Once active and angry, with 1.6 and no lag, the pause lies between 1.6 and 3.2 seconds.
        co_await Wait(self.random().Range(self.boss5AtackSpeed + lag, 2 * self.boss5AtackSpeed + lag));
        Ref<GameObject> orb = LaunchOrb(self);
        // The shooter is set once the orb has had a physics step.
        co_await NextFixedStep();
        // The orb may be destroyed during that step, so it is held in a Ref and its rocket looked
        // up anew.
        if (RocketController* rocket = bosssteps::RocketOf(orb.get())) rocket->shooter = self.gameObject();
    }
}

Routine SpawnEnemies(ShooterBullet& self) {
    co_await Wait(7);
    for (;;) {
        CallHealers(self);
        co_await Wait(static_cast<float>(self.random().Range(20, 29)));
        co_await Wait(7);
    }
}

void ActiveBOSS5(ShooterBullet& self) {
    self.BOSS5LAG = 0;
    self.StartRoutine("SpawnEnemies");
}

void AngryBoss5(ShooterBullet& self) {
    self.boss5AtackSpeed = 1.6f;
    GameObject* dust = self.scene().Find("Boss5DustEffect");
    if (auto* ps = dust ? dust->GetComponent<ParticleSystem>() : nullptr) ps->startSpeed = 20;
}

// Ends only the launching loop: orbs already in flight are not touched, and neither is
// "SpawnEnemies".
void CancelarCuetes(ShooterBullet& self) {
    self.StopRoutine("Boss5Coroutine");
}
