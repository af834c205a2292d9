/*
 * Start copies this component's damage into the EnemyBullet of each bullet it references; an empty
 * reference or an object without that component is skipped, and later changes to damage are not
 * passed on.
 */
#include "enemies/shotgun3Script.h"

#include "enemies/EnemyBullet.h"
#include "platform/core/Core.h"

void shotgun3Script::Describe(ClassInfo<shotgun3Script>& c) {
    c.Field("bullet1", &shotgun3Script::bullet1);
    c.Field("bullet2", &shotgun3Script::bullet2);
    c.Field("bullet3", &shotgun3Script::bullet3);
    c.Field("damage", &shotgun3Script::damage).Range(range::kHealth);
}

void shotgun3Script::Start() {
    for (const Ref<GameObject>* b : {&bullet1, &bullet2, &bullet3}) {
        if (EnemyBullet* bullet = *b ? (*b)->GetComponent<EnemyBullet>() : nullptr) bullet->damage = damage;
    }
}
