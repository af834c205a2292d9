/*
 * Plays a boss's death as routines on its Enemy component, from the first rumble to the removal of
 * its object. Death picks BossDeath or Boss3Death, and either one starts BossShake and
 * BossExplosions by name to run beside it while it drops coins on a timetable. Both side loops
 * last longer than that timetable, so the death routine decides when the show ends, through
 * FinalBlast or by spawning the enraged form in the boss's place. Scene objects are looked up by
 * name when needed, and a missing sprite or collider just skips its step.
 */
#include "bosses/BossKind.h"

#include "arena/CoinController.h"
#include "arena/KillCounter.h"
#include "enemies/Enemy.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Image.h"
#include "player/PadRumble.h"
#include "player/PlayerController.h"

namespace {

// A boss falling: a long, heavy rumble.
constexpr float kBossDeathRumble = 1.0f;
constexpr float kBossDeathRumbleSeconds = 0.8f;
constexpr float kCoinStep = 0.7f;
constexpr int kShowerCoins[] = {1, 2, 2, 3, 3, 4, 4, 4};
constexpr int kBoss3Coins[] = {1, 2, 3, 2, 2};
constexpr float kEffectLife = 7;
constexpr int kShakeSteps = 500;
constexpr float kShakeWait = 0.07f;
constexpr float kFadeStep = 0.01f;
constexpr int kSmallExplosions = 18;
constexpr float kExplosionWait = 0.4f;
constexpr Color kRageRed{1, 0, 0, 1};

SpriteRenderer* SpriteOf(Scene& scene, const char* name) {
    GameObject* o = scene.Find(name);
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

// A walk routine left running would go on moving the boss while BossShake sets its position.
void StopWalks(Enemy& boss) {
    boss.StopRoutine("DashCoroutine");
    boss.StopRoutine("WalkRandomCoroutine");
    boss.StopRoutine("WalkCoroutine");
}

void Shake(Enemy& boss, Vec2 frames_strength) {
    static const Msg kShake("ShakeMessage");
    boss.SendMessage(boss.scene().Find("Main Camera"), kShake, frames_strength);
}

// The big explosion, the death sound(s), a health orb for a life-stealing player, and the boss gone.
void FinalBlast(Enemy& boss, bool rip) {
    static const Msg kDie1("Die1");
    static const Msg kRip("BossRIP");
    const Vec3 here = boss.gameObject()->position();
    // Both effects are objects of their own, so they outlast the boss and go by their own 7 s
    // timer.
    if (GameObject* fx = boss.Spawn(boss.BossBig, here)) boss.scene().Destroy(fx, kEffectLife);
    if (GameObject* fx = boss.Spawn(boss.pixelExplosion, here)) boss.scene().Destroy(fx, kEffectLife);
    boss.SendMessage(boss.audioManager, kDie1);
    if (rip) boss.SendMessage(boss.audioManager, kRip);
    GameObject* player = boss.PlayerObject();
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (pc && pc->lifeStealMode) boss.Spawn(boss.vornPrefab, here);
    // Last, because the spawns, messages and position above are all reached through the boss.
    boss.scene().Destroy(boss.gameObject());
}

void FillKillCounter(Enemy& boss) {
    if (KillCounter* counter = KillCounter::Of(boss.scene())) counter->FillForFinalBoss();
}

// Zeroes the transform and the physics body together, so that the two agree on the angle.
void SetRotationNone(GameObject* o) {
    if (!o) return;
    o->SetLocalEulerAngles({0, 0, 0});
    if (auto* body = o->GetComponent<Rigidbody2D>()) body->SetRotation(0);
}

// Moves the transform and the body by the same step; z is kept from the transform, since the body
// takes only x and y.
void MoveBy(Enemy& boss, float dx) {
    GameObject* o = boss.gameObject();
    const Vec3 p = o->position();
    o->SetPosition({p.x + dx, p.y, p.z});
    if (boss.rb) boss.rb->SetPosition({p.x + dx, p.y});
}

// `offset` is in world units from the boss, and `turn` is added in degrees to the copy's own
// rotation. The two faces have their brows at opposite ends, so Boss3Death turns them by -90 and
// 90.
void RageText(Enemy& boss, Vec3 offset, const char* text, float turn) {
    GameObject* copy = boss.Spawn(boss.floatingText, boss.gameObject()->position() + offset);
    if (!copy) return;
    if (auto* t = copy->GetComponentInChildren<WorldText>(true)) {
        t->text = text;
        t->color = kRageRed;
        t->sortingLayerName = "Numbers";
        t->sortingOrder = 11;
    }
    if (auto* anim = copy->GetComponentInChildren<Animator>(true)) anim->Play("rageFace");
    copy->SetRotation(copy->rotation() + turn);
}

// The scale is multiplied, so the two calls in Boss3Death make 1.2 * 1.2 = 1.44 times the starting
// size. The hat is a separate lookup and has to be raised by hand as the boss gets taller.
void Grow(Enemy& boss, float hatRise, Vec2 shake) {
    static const Msg kUpgrade("UpgradeShape");
    boss.SendMessage(boss.scene().Find("BOSS3mini(Clone)"), kUpgrade);
    GameObject* o = boss.gameObject();
    o->SetLocalScale(o->localScale() * 1.2f);
    if (GameObject* hat = boss.scene().Find("BossHat"))
        hat->SetPosition(hat->position() + Vec3{0, hatRise, 0});
    Shake(boss, shake);
}
}  // namespace

bool BossKind::IsBoss(const Enemy& enemy) {
    return enemy.isBoss || enemy.isBoss3 || enemy.BOSS3MAX;
}

bool BossKind::Has(const Enemy& enemy) const {
    return IsBoss(enemy);
}

bool BossKind::TakesOverDeath(const Enemy& enemy) const {
    return IsBoss(enemy);
}

// The third-boss test wins over isBoss: an enemy with both isBoss and isBoss3 goes through
// Boss3Death.
void BossKind::Death(Enemy& enemy) {
    enemy.StartRoutine(enemy.isBoss3 || enemy.BOSS3MAX ? "Boss3Death" : "BossDeath");
}

void BossKind::CoinDropped(Enemy& enemy, GameObject& coin) {
    // Narrower than IsBoss: a third boss without isBoss leaves its coins as they were dropped.
    if (!enemy.isBoss) return;
    auto* cc = coin.GetComponent<CoinController>();
    if (!cc) return;
    cc->cont = 150;
    // Whole-number ranges include both ends, so 0 to 4 gives five outcomes and one of them sounds.
    cc->makeSound = enemy.random().Range(0, 4) == 1;
    cc->multiplier = enemy.random().Range(5, 6);
    if (enemy.YANOQUIEROPROGRAMAR) cc->multiplier = 25;
}

Routine BossKind::BossDeath(Enemy& boss) {
    static const Msg kCancelarFinal("CancelarFinal");
    static const Msg kCancelarCuetes("CancelarCuetes");
    Scene& scene = boss.scene();
    PadRumble(boss.engine(), kBossDeathRumble, kBossDeathRumbleSeconds);
    if (boss.Boss8final) boss.SendMessage(scene.Find("BOSS8"), kCancelarFinal);
    if (boss.isBoss5) boss.SendMessage(scene.Find("BOSS5"), kCancelarCuetes);
    if (boss.YANOQUIEROPROGRAMAR) FillKillCounter(boss);
    if (GameObject* fill = scene.Find("Fill")) {
        if (auto* image = fill->GetComponent<Image>()) image->color = Color{0, 0, 0, 0};
    }
    boss.StartRoutine("BossShake");
    boss.StartRoutine("BossExplosions");
    StopWalks(boss);
    if (GameObject* spawner = scene.Find("ExplosionSpawner")) scene.Destroy(spawner);
    boss.DropCoins(1);
    co_await Wait(kCoinStep);
    for (size_t i = 0; i < std::size(kShowerCoins); ++i) {
        boss.DropCoins(kShowerCoins[i]);
        // The last gap is 1 s instead of 0.7 s: 0.7 + 7 * 0.7 + 1 = 6.6 s from the first coin to
        // the big drop.
        co_await Wait(i + 1 < std::size(kShowerCoins) ? kCoinStep : 1.0f);
    }
    boss.DropCoins(boss.BigDrop() ? 100 : 1);
    FinalBlast(boss, true);
}

Routine BossKind::BossShake(Enemy& boss) {
    Scene& scene = boss.scene();
    // Boss8final switches off a polygon collider and other bosses a box, so the fading body no
    // longer collides.
    if (boss.Boss8final) {
        if (auto* poly = boss.GetComponent<PolygonCollider2D>()) poly->SetEnabled(false);
        if (SpriteRenderer* marker = SpriteOf(scene, "TargetBoss")) marker->color = Color{0, 0, 0, 0};
    } else if (auto* box = boss.GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    SetRotationNone(boss.gameObject());
    float offset = 1;
    // 500 steps of 0.07 s make 35 s, well past either death's need, so the loop is cut short from
    // outside. Starting at alpha 1, the boss is down to about 0.06 after the 6.6 s of BossDeath
    // (94 steps).
    for (int i = 0; i < kShakeSteps; ++i) {
        MoveBy(boss, offset);
        offset = -offset;
        if (boss.sr) {
            Color c = boss.sr->color;
            c.a -= kFadeStep;
            boss.sr->color = c;
            // Hat and weapon stay one step ahead of the body: from alpha 1 the first pass leaves
            // the body at 0.99 and them at 0.98.
            const float lower = c.a - kFadeStep;
            if (SpriteRenderer* hat = SpriteOf(scene, "BossHat")) hat->color = Color{1, 1, 1, lower};
            if (SpriteRenderer* weapon = SpriteOf(scene, "BossWeapon"))
                weapon->color = Color{c.r, c.g, c.b, lower};
        }
        co_await Wait(kShakeWait);
    }
}

Routine BossKind::BossExplosions(Enemy& boss) {
    static const Msg kAsteroid("asteroidd");
    // 18 * 0.4 = 7.2 s, so explosions are still going off when the 6.6 s coin shower ends. The
    // position is read on each pass to follow the shaking boss.
    for (int i = 0; i < kSmallExplosions; ++i) {
        boss.Spawn(boss.BossSmall, boss.gameObject()->position());
        boss.SendMessage(boss.scene().Find("AudioManager"), kAsteroid);
        co_await Wait(kExplosionWait);
    }
}

Routine BossKind::Boss3Death(Enemy& boss) {
    static const Msg kStopBoss3("StopBoss3");
    Scene& scene = boss.scene();
    PadRumble(boss.engine(), kBossDeathRumble, kBossDeathRumbleSeconds);
    boss.StopRoutine("SmallParry");
    if (GameObject* shield = scene.Find("EnemyParry")) scene.Destroy(shield);
    if (auto* box = boss.GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    // Leftover speed or spin in the body would carry the boss off while it shakes.
    if (boss.rb) {
        boss.rb->SetVelocity({0, 0});
        boss.rb->SetAngularVelocity(0);
    }
    StopWalks(boss);
    if (!boss.isTheBoss3Max) boss.SendMessage(scene.Find("BOSS3mini(Clone)"), kStopBoss3);
    Shake(boss, {150, 15});
    SetRotationNone(boss.gameObject());
    SetRotationNone(scene.Find("BossWeapon"));
    if (GameObject* holder = scene.Find("BossWeaponContainer")) holder->SetLocalEulerAngles({0, 0, 90});
    boss.StartRoutine("BossExplosions");
    boss.StartRoutine("BossShake");
    boss.DropCoins(1);
    co_await Wait(kCoinStep);
    // With the first coin and the two empty waits below: 0.7 + 5 * 0.7 + 2 * 0.7 = 5.6 s and 11
    // coins.
    for (int coins : kBoss3Coins) {
        boss.DropCoins(coins);
        co_await Wait(kCoinStep);
    }
    co_await Wait(kCoinStep);
    co_await Wait(kCoinStep);
    // The enraged form ends here for good, without the "BossRIP" sound; the first form goes on to
    // rage.
    if (boss.isTheBoss3Max) {
        boss.DropCoins(boss.random().Range(80, 99));
        FinalBlast(boss, false);
        co_return;
    }
    co_await Wait(1);
    // Both must stop before the alpha is restored, or the next shake step would start fading the
    // boss again.
    boss.StopRoutine("BossExplosions");
    boss.StopRoutine("BossShake");
    if (boss.sr) {
        Color c = boss.sr->color;
        c.a = 1;
        boss.sr->color = c;
        if (SpriteRenderer* hat = SpriteOf(scene, "BossHat")) hat->color = Color{c.r, c.g, c.b, 1};
        if (SpriteRenderer* weapon = SpriteOf(scene, "BossWeapon")) weapon->color = Color{c.r, c.g, c.b, 1};
    }
    co_await Wait(0.5f);
    RageText(boss, {5, 2, 0}, ">:(", -90);
    co_await Wait(2);
    Grow(boss, 1.5f, {5, 15});
    co_await Wait(1);
    Grow(boss, 1.2f, {5, 15});
    co_await Wait(1);
    RageText(boss, {6, 1, 0}, "D:<", 90);
    co_await Wait(2.5f);
    boss.Spawn(boss.boss3Splash, boss.gameObject()->position());
    Shake(boss, {5, 35});
    co_await Wait(1);
    // Spawned before the old boss is destroyed, since the template and the position come from it.
    // This is about 14.6 s after the death began.
    boss.Spawn(boss.BOSS3MAX, boss.gameObject()->position());
    scene.Destroy(boss.gameObject());
}
