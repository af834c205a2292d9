/*
 * Sorts what enters the trigger by tag: bullets and rockets get "Parried", anything else is
 * ignored.
 */
#include "abilities/parryScript.h"

#include "platform/physics/Collider2D.h"

void parryScript::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!o) return;
    if (o->tag == "EnemyBullet") SendMessage(o, "Parried");
    if (o->tag == "Rocket") SendMessage(o, "Parried");
}
