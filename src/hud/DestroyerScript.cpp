/*
 * On start, shifts its object once by a random offset, up to 2.5 sideways and 1.5 to 4.5 upward,
 * and schedules its removal after `time` seconds.
 */
#include "hud/DestroyerScript.h"

void DestroyerScript::Describe(ClassInfo<DestroyerScript>& c) {
    c.Field("time", &DestroyerScript::time).Range(range::kDuration);
    c.Field("YOffset", &DestroyerScript::YOffset).Range(range::kOffset);
}

void DestroyerScript::Start() {
    GameObject* o = gameObject();
    const float dx = random().Range(-2.5f, 2.5f);
    const float dy = 2.5f + random().Range(-1.0f, 2.0f);
    const Vec3 p = o->position();
    o->SetPosition({p.x + dx, p.y + dy, p.z});
    scene().Destroy(o, time);
}
