/*
 * Stores the requested rotation and applies it again every frame; until SetRotation is called, the
 * effect is held at 0 degrees.
 */
#include "hud/hitCounteinterscript.h"

void hitCounteinterscript::Describe(ClassInfo<hitCounteinterscript>& c) {
    c.Method("SetRotation", &hitCounteinterscript::SetRotation);
}

void hitCounteinterscript::Start() {
    scene().Destroy(gameObject(), 7);
}

void hitCounteinterscript::SetRotation(float q) {
    aux = q;
    gameObject()->SetRotation(q);
}

void hitCounteinterscript::Update() {
    gameObject()->SetRotation(aux);
}
