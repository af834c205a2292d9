/*
 * Start gives each of the five referenced bullets the full damage value, not a fifth of it; an
 * empty reference or an object without an EnemyBullet is skipped, so a shell with missing bullets
 * still works.
 */
#include "enemies/shotgun5Script.h"

#include "enemies/EnemyBullet.h"
#include "platform/core/Core.h"

void shotgun5Script::Describe(ClassInfo<shotgun5Script>& c) {
    c.Field("bullet1", &shotgun5Script::bullet1);
    c.Field("bullet2", &shotgun5Script::bullet2);
    c.Field("bullet3", &shotgun5Script::bullet3);
    c.Field("bullet4", &shotgun5Script::bullet4);
    c.Field("bullet5", &shotgun5Script::bullet5);
    c.Field("damage", &shotgun5Script::damage).Range(range::kHealth);
}

void shotgun5Script::Start() {
    for (const Ref<GameObject>* b : {&bullet1, &bullet2, &bullet3, &bullet4, &bullet5}) {
        if (EnemyBullet* bullet = *b ? (*b)->GetComponent<EnemyBullet>() : nullptr) bullet->damage = damage;
    }
}
