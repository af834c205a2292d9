/*
 * Turns a ring of objects round a boss and picks one of three phases afresh on each Update: boss
 * alive, boss at zero health or below, boss gone. The phase comes from the boss reference looked
 * up in Start and then from the health of its Enemy component. The dying and the gone phase both
 * send "Die" to the objects tagged "Enemy", but only the gone phase also destroys them.
 */
#include "bosses/bossvornsscript.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "level/PortalManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace {
constexpr float kDyingSpin = 13;  // degrees per frame while the boss dies
constexpr float kFadePerFrame = 0.008f;
constexpr float kTrailPerFrame = 0.002f;
constexpr int kPortalDelay = 8;  // seconds from the boss's end to the open portal
}  // namespace

void bossvornsscript::Describe(ClassInfo<bossvornsscript>& c) {
    c.Field("BOSS5", &bossvornsscript::BOSS5);
    c.Field("vo1", &bossvornsscript::vo1);
    c.Field("vo2", &bossvornsscript::vo2);
    c.Field("vo3", &bossvornsscript::vo3);
    c.Field("vo4", &bossvornsscript::vo4);
    c.Field("vo5", &bossvornsscript::vo5);
    c.Field("vo6", &bossvornsscript::vo6);
    c.Field("vo7", &bossvornsscript::vo7);
    c.Field("vo8", &bossvornsscript::vo8);
    c.Field("rotateSpeed", &bossvornsscript::rotateSpeed).Range(range::kTurnSpeed);
    c.Field("deathPosition", &bossvornsscript::deathPosition).Range(range::kCoordinate);
}

void bossvornsscript::Start() {
    BOSS5 = scene().Find("BOSS5");
}

void bossvornsscript::Update() {
    GameObject* boss = BOSS5.get();
    // A boss that Start did not find lands here too. The branch runs again on later frames, so
    // enemies that turn up afterwards are swept as well.
    if (!boss) {
        BossGone();
        return;
    }
    auto* enemy = boss->GetComponent<Enemy>();
    // A boss without an Enemy component counts as alive, and the ring just keeps turning.
    if (!enemy || enemy->health > 0) {
        gameObject()->SetLocalRotation(gameObject()->localRotation() + rotateSpeed);
        return;
    }
    BossDying(boss);
}

void bossvornsscript::BossGone() {
    GameObject* holder = scene().Find("PortalContainer");
    if (auto* exit = holder ? holder->GetComponent<PortalManager>() : nullptr)
        exit->ActivarseConTimer(kPortalDelay);
    DieAllEnemies(true);
}

void bossvornsscript::BossDying(GameObject* boss) {
    auto* anim = boss->GetComponent<Animator>();
    // The enabled animator doubles as the first-frame flag: switching it off keeps this block from
    // running again. A boss without an animator stays where it is.
    if (anim && anim->enabled()) {
        // The first dying frame: the boss stops bobbing and is put in the middle of its arena.
        anim->SetEnabled(false);
        if (auto* body = boss->GetComponent<Rigidbody2D>()) {
            body->SetPosition(deathPosition.xy());
        }
        boss->SetPosition(deathPosition);
    }
    // Sent every dying frame; Enemy::Die returns early on a repeat, so a kill is counted once.
    DieAllEnemies(false);
    gameObject()->SetLocalRotation(gameObject()->localRotation() + kDyingSpin);
    for (const Ref<GameObject>& v : {vo1, vo2, vo3, vo4, vo5, vo6, vo7, vo8}) {
        GameObject* vorn = v.get();
        if (!vorn) continue;
        if (auto* a = vorn->GetComponent<Animator>()) a->SetEnabled(false);
        // From an alpha of 1 the fade takes 125 frames.
        if (auto* sprite = vorn->GetComponent<SpriteRenderer>()) sprite->color.a -= kFadePerFrame;
        if (auto* trail = vorn->GetComponent<TrailRenderer>())
            trail->time = std::max(0.0f, trail->time - kTrailPerFrame);
    }
}

void bossvornsscript::DieAllEnemies(bool destroy) {
    for (GameObject* e : scene().FindAllWithTag("Enemy")) {
        SendMessage(e, "Die", 2);
        if (destroy) scene().Destroy(e);
    }
}
