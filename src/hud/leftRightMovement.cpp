/*
 * Moves by a fixed step per frame; the sign flips before the 94th step, so that step already goes
 * back.
 */
#include "hud/leftRightMovement.h"

void leftRightMovement::Update() {
    if (time().timeScale == 0) return;
    if (++cont >= 94) {
        cont = 0;
        velocidad = -velocidad;
    }
    GameObject* o = gameObject();
    const Vec3 p = o->position();
    o->SetPosition({p.x + velocidad, p.y, p.z});
}
